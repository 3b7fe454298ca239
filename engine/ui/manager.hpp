#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>

#include "engine/core/json/json_base.hpp"
#include "engine/platform/app/release_order.hpp"
#include "engine/ui/container.hpp"
#include "engine/ui/layer.hpp"
#include "engine/ui/objects_factory.hpp"

namespace Movra::UI {

/// The user-interface layouts read from the layout files, laid out once for the logical screen
/// and kept by name; users copy the layer they need and start and draw the copy.
class ManagerCore : public JsonBase {
  public:
    /// The most objects one layout may make: far more than a screen can show, so that a huge
    /// layout fails as it loads instead of slowing every frame of play.
    static constexpr std::size_t kMaxObjectsPerLayout = 10000;

    ManagerCore();
    ManagerCore(const ManagerCore&) = delete;
    ManagerCore& operator=(const ManagerCore&) = delete;

    /// Reads every ".json" file of the folders, in order. A failure names the file and is
    /// reported on standard error, then passed on; the layers read before it stay.
    void LoadAssets(const std::initializer_list<std::string>& folders);
    /// Reads one layout file and stores its layer unless a layer of its name is stored; a root
    /// that is no object or has no "ui" defines nothing.
    void parseJson(const std::string& path);
    /// The containers of one "layer", for the logical screen as it is now.
    Layer parseLayer(const json& layer);
    /// Places the objects of one row or column and makes them through the factory. Once the
    /// names are resolved, more than kMaxObjectsPerLayout objects in the layer being read throw
    /// std::runtime_error with the signature, " too many objects (N), required <= " and the
    /// limit.
    Container parseContainer(const json& container, const Size& grid);

    /// Forgets every layer, then every object; run by the release sequence before the
    /// catalogue goes, and harmless when run again.
    void Release();

    ObjectsFactory factory;
    /// The layouts by name; a missing one fails the lookup with std::out_of_range "map::at".
    std::map<std::string, Layer> layers;

  private:
    Platform::ReleaseRegistration release_;
    /// The objects of the layer being read.
    std::size_t layerObjects_ = 0;
};

/// The accessor of the single layout store.
class Manager {
  public:
    /// The store, created empty on first use.
    static ManagerCore& Instance();
};

}  // namespace Movra::UI
