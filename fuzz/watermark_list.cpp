// Reads the input as the user's watermark list, as the tab does when it sets up. Whatever
// the file holds, the list loads without an error: a file it cannot read is kept aside as
// ".bad" and the list starts from the default; a file it reads is saved and read again with
// the same records in the same order.

#include "FuzzFolder.h"
#include "plugin/DlgSettings.h"
#include "support/BareHost.h"
#include "zelk/Exception.h"
#include "zelk/File.h"
#include "zelk/Text.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

using Zelk::SmartPtr;
using Zelk::XUL::DlgSettings;

namespace {

constexpr std::size_t maxInput = 64 * 1024;
const wchar_t* const defaultList = L"chrome://effect/content/effect.xml";

struct Setting {
    Setting()
        : folder(Fuzzing::processFolder("zelk-fuzz-watermark-list"))
        , host((std::filesystem::remove_all(folder), std::filesystem::create_directories(folder),
                folder),
               EFFECT_CHROME_ROOT) {}

    Zelk::File listFile() const {
        return Zelk::File(Zelk::toWide((folder / "qDeffect.xml").string()));
    }

    std::filesystem::path folder;
    Testing::BareHost host;
};

Setting& setting() {
    static Setting made;
    return made;
}

Zelk::Vector<Zelk::String> keysOf(DlgSettings& list) {
    Zelk::Vector<Zelk::String> keys;
    for (const Zelk::Property& record : list.getRoot())
        keys.push_back(record.getKey());
    return keys;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput)
        return 0;
    Setting& fuzz = setting();
    std::filesystem::remove_all(fuzz.folder);
    std::filesystem::create_directories(fuzz.folder);
    std::ofstream(fuzz.folder / "qDeffect.xml", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    SmartPtr<DlgSettings> list = Zelk::makeCounted<DlgSettings>(
        SmartPtr<Zelk::XUL::GUI>(), fuzz.listFile(), Zelk::WString(defaultList), &fuzz.host);
    if (std::filesystem::exists(fuzz.folder / "qDeffect.xml.bad")) {
        if (!list->getRoot().exists("0"))
            Fuzzing::fail("a list set aside did not start from the default", Zelk::String());
        return 0;
    }
    const auto loaded = keysOf(*list);
    try {
        list->save();
    } catch (const Zelk::Exception& error) {
        Fuzzing::fail("a list that was read cannot be saved", Zelk::String(error.what()));
    }
    SmartPtr<DlgSettings> again = Zelk::makeCounted<DlgSettings>(
        SmartPtr<Zelk::XUL::GUI>(), fuzz.listFile(), Zelk::WString(defaultList), &fuzz.host);
    if (std::filesystem::exists(fuzz.folder / "qDeffect.xml.bad"))
        Fuzzing::fail("the saved list could not be read again", Zelk::String());
    if (keysOf(*again) != loaded)
        Fuzzing::fail("the saved list came back with other records", Zelk::String());
    return 0;
}
