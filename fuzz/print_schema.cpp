// Reads the input as a Print Ticket schema. Whatever it holds, compiling it either fails
// with a framework error or gives a schema in which each setting is found again by its own
// keyword and each option by its own value.

#include "Driver/PrintSchema.h"
#include "FuzzFolder.h"
#include "zelk/Dom/Document.h"
#include "zelk/Exception.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

constexpr std::size_t maxInput = 64 * 1024;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput)
        return 0;
    Zelk::Dom::Document document;
    if (!document.parseText(std::string_view(reinterpret_cast<const char*>(data), size),
                            "fuzzed schema"))
        return 0;
    Zelk::SmartPtr<PrintSchema> schema;
    try {
        schema = PrintSchema::compile(*document.getDocumentElement(), "fuzzed schema");
    } catch (const Zelk::Exception&) {
        return 0;
    }
    for (const PrintSchema::Setting& setting : schema->getSettings()) {
        if (schema->findKeyword(setting.resolvedKeyword) != &setting)
            Fuzzing::fail("a setting is not found by its keyword", setting.name);
        for (const PrintSchema::Option& option : setting.options)
            if (setting.findValue(option.value) == nullptr)
                Fuzzing::fail("an option is not found by its value", option.value);
    }
    return 0;
}
