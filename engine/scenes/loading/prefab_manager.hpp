#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "engine/scenes/loading/json_base.hpp"
#include "engine/scenes/loading/loading_check.hpp"
#include "engine/scenes/loading/object_budget.hpp"
#include "engine/scenes/objects/prefab.hpp"

namespace Movra::Scenes {

/// The prefabs of the prefab files by name: groups of scene objects described once and placed
/// by the layers of any scene. A prefab never changes once read; a later definition of a name
/// replaces an earlier one.
class PrefabManager : public JsonBase {
  public:
    /// Reads every ".json" file of the folders, in order, starting a new load's budget. A
    /// failure names the file and is reported on standard error, then passed on; the prefabs
    /// read before it stay. The loading check may end the load with LoadingStopped, which is
    /// passed on without a report.
    void LoadAssets(const std::initializer_list<std::string>& folders);
    /// Reads one prefab file and stores its prefabs; a root without "prefabs" defines nothing.
    void parseJson(const std::string& path);
    /// Builds one prefab from its definition, making its members directly: they live only in
    /// the prefab and every placement copies them. Empty when the definition has no "objects".
    /// The definition counts one object toward the load's budget, whether or not it stores a
    /// prefab, and its members count as well.
    std::shared_ptr<Prefab> ParsePrefab(const json& definition);
    /// The budget of the load that LoadAssets starts, which the scenes read after the prefabs
    /// count on.
    ObjectBudget& Budget() { return budget_; }

    std::map<std::string, std::shared_ptr<Prefab>> prefabs;
    /// Where the load may be ended early; the scene manager's load checks through it as well, so
    /// that one check spans the prefab and the scene files.
    LoadingCheck loadingCheck;

  private:
    ObjectBudget budget_;
};

}  // namespace Movra::Scenes
