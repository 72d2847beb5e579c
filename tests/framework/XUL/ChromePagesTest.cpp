// Every page of the chrome packages loads, is well formed and gives each control an id of
// its own. The test covers whatever pages chrome/ holds, so it grows with the packages.

#include "PageFixture.h"

#include "XUL/PageLoader.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <string>

using namespace Zelk;
using namespace Zelk::XUL;

namespace {

// chrome/PKG/PART/PATH is chrome://PKG/PART/PATH.
std::string urlOf(const std::filesystem::path& root, const std::filesystem::path& file) {
    return "chrome://" + std::filesystem::relative(file, root).generic_string();
}

bool isEntry(const char* name) {
    return std::string(name) == "entry" || std::string(name) == "menuitem";
}

// Ids counted straight from the XML, apart from the loader's own check.
void collectIds(pugi::xml_node node, std::map<std::string, int>& ids) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        if (!isEntry(child.name()) && child.attribute("id"))
            ++ids[child.attribute("id").value()];
        collectIds(child, ids);
    }
}

TEST(ChromePagesTest, EveryPageLoadsIsWellFormedAndHasUniqueIds) {
    const std::filesystem::path root(EFFECT_CHROME_ROOT);
    if (!std::filesystem::exists(root))
        return;
    SmartPtr<Services::Library> library(new Services::Library(File(EFFECT_CHROME_ROOT)));
    for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
        if (!item.is_regular_file() || item.path().extension() != ".xul")
            continue;
        const std::string url = urlOf(root, item.path());
        SCOPED_TRACE(url);

        pugi::xml_document document;
        const pugi::xml_parse_result parsed = document.load_file(item.path().c_str());
        ASSERT_TRUE(parsed) << parsed.description();
        std::map<std::string, int> ids;
        const pugi::xml_node page = document.document_element();
        if (page.attribute("id"))
            ++ids[page.attribute("id").value()];
        collectIds(page, ids);
        for (const auto& [id, count] : ids)
            EXPECT_EQ(count, 1) << "the id \"" << id << "\"";

        PageLoader::IdIndex index;
        // The index refers to the controls' own ids, so the page must outlive the look-ups.
        SmartPtr<Visible> loaded;
        try {
            loaded = PageLoader(*library, Testing::wide(url)).load(PageLoader::Root::any, index);
        } catch (const Zelk::Exception& error) {
            ADD_FAILURE() << error.what();
            continue;
        }
        for (const auto& [id, count] : ids)
            EXPECT_TRUE(PageLoader::find(index, std::wstring_view(Testing::wide(id).c_str())))
                << "the id \"" << id << "\" is not indexed";
    }
}

} // namespace
