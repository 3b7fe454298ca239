/*
 * Tests how ResourceManagerCore hands out numeric Ids for resource names and how it refuses or
 * reports bad input. Ids come from one counter shared by the string overload and the JSON
 * overload, which reads the name from the "name.id" key. Lookups go both ways, by name with
 * CheckNameId and by Id with ResourceName, and each failure is checked by its exception type and
 * text.
 */
#include "engine/resources/catalogue/resource_manager.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "support/stream_capture.hpp"
#include "support/thrown.hpp"

namespace {

using Movra::json;
using Movra::Resources::ResourceManagerCore;
using TestSupport::ThrownMessage;

using Capture = TestSupport::StreamCapture;

// Both overloads draw from one counter: "b.name" gets 0, the JSON entry "a.name" gets 1 and
// "c.name" gets 2, and the lookups map them back.
TEST(ResourceManagerTest, IdsAreDenseFromZeroInRegistrationOrder) {
    ResourceManagerCore catalogue;
    EXPECT_EQ(catalogue.newResourceId(std::string("b.name")), 0);
    EXPECT_EQ(catalogue.newResourceId(json::parse(R"({"name.id": "a.name"})")), 1);
    EXPECT_EQ(catalogue.newResourceId(std::string("c.name")), 2);
    EXPECT_EQ(catalogue.CheckNameId("a.name"), 1);
    EXPECT_EQ(catalogue.CheckNameId("b.name"), 0);
    EXPECT_EQ(catalogue.ResourceName(2), "c.name");
}

TEST(ResourceManagerTest, ANameIsRegisteredOnceWhateverItsKind) {
    ResourceManagerCore catalogue;
    catalogue.newResourceId(std::string("hero"));
    EXPECT_EQ(
        ThrownMessage<std::runtime_error>([&] { catalogue.newResourceId(std::string("hero")); }),
        "Movra::Resources::Id Movra::Resources::ResourceManagerCore::newResourceId(const "
        "string&) object with id=hero already defined!");
    // The JSON overload checks against the same set of names, so it also refuses "hero".
    EXPECT_THROW(catalogue.newResourceId(json::parse(R"({"name.id": "hero"})")),
                 std::runtime_error);
    // The first registration survives and no Id was spent on the refused ones.
    EXPECT_EQ(catalogue.CheckNameId("hero"), 0);
    // The new name gets 1 and not 3, because neither refused call advanced the counter.
    EXPECT_EQ(catalogue.newResourceId(std::string("next")), 1);
}

// The name is read without a guard, so the JSON library's own exceptions pass through: an array or
// a number where a string belongs gives type_error, and a missing key gives out_of_range.
TEST(ResourceManagerTest, EntriesWithoutAStringNameFailAsTheJsonLibraryFails) {
    ResourceManagerCore catalogue;
    EXPECT_THROW(catalogue.newResourceId(json::parse("[1]")), json::type_error);
    EXPECT_THROW(catalogue.newResourceId(json::parse(R"({"name": "x"})")), json::out_of_range);
    EXPECT_THROW(catalogue.newResourceId(json::parse(R"({"name.id": 5})")), json::type_error);
}

TEST(ResourceManagerTest, LookupsOfUnknownNamesAndIdsFailWithTheirTexts) {
    ResourceManagerCore catalogue;
    const auto id = catalogue.newResourceId(std::string("registered.only"));
    EXPECT_EQ(ThrownMessage<std::invalid_argument>([&] { catalogue.CheckNameId("missing"); }),
              "Movra::Resources::Id Movra::Resources::ResourceManagerCore::CheckNameId(const "
              "string&) const undefined name.id=missing");
    EXPECT_EQ(ThrownMessage<std::invalid_argument>([&] { catalogue.ResourceName(7); }),
              "std::string_view Movra::Resources::ResourceManagerCore::ResourceName(Movra::"
              "Resources::Id) const undefined id=7");

    // A name registered without a resource: found by name, missing by Id.
    Capture errors(std::cerr);
    // Registering a name adds nothing to resources, so GetResource on its Id throws out_of_range
    // and also writes one line to std::cerr, worded differently from the exception.
    EXPECT_EQ(ThrownMessage<std::out_of_range>([&] { catalogue.GetResource(id); }),
              "Resource not found with id: 0");
    EXPECT_EQ(errors.Text(), "Resource not found: id=0\n");
    // Direct access to resources throws the standard map::at text instead of GetResource's own
    // message.
    EXPECT_EQ(ThrownMessage<std::out_of_range>([&] { catalogue.resources.at(id); }), "map::at");
}

// Only names registered while verbose is set are printed. The duplicate "first" is printed before
// it is refused, which gives three lines.
TEST(ResourceManagerTest, VerboseNamesAreWrittenAsRegisteredAlsoWhenRefused) {
    ResourceManagerCore catalogue;
    Capture out(std::cout);
    catalogue.newResourceId(std::string("quiet"));
    catalogue.verbose = true;
    catalogue.newResourceId(std::string("first"));
    catalogue.newResourceId(std::string("second"));
    EXPECT_THROW(catalogue.newResourceId(std::string("first")), std::runtime_error);
    EXPECT_EQ(out.Text(), "first\nsecond\nfirst\n");
}

// Instance returns the same catalogue every time, so this test relies on finding it empty and not
// verbose; Release then forgets the registered name.
TEST(ResourceManagerTest, InstanceIsOneCatalogueThatStartsEmpty) {
    ResourceManagerCore& catalogue = Movra::Resources::ResourceManager::Instance();
    EXPECT_EQ(&catalogue, &Movra::Resources::ResourceManager::Instance());
    EXPECT_FALSE(catalogue.verbose);
    EXPECT_TRUE(catalogue.resources.empty());
    EXPECT_EQ(catalogue.newResourceId(std::string("first")), 0);
    catalogue.Release();
    EXPECT_THROW(catalogue.CheckNameId("first"), std::invalid_argument);
}

}  // namespace
