// Reads the input as a Print Ticket against the Effect schema, as the plug-in's conversion
// does. Whatever it holds, reading either fails with a framework error or gives settings of
// the schema, each once, and a second read of the same ticket gives the same.

#include "Driver/PrintSchema.h"
#include "Driver/PrintTicketReader.h"
#include "FuzzFolder.h"
#include "zelk/Dom/Document.h"
#include "zelk/Exception.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t maxInput = 256 * 1024;

const PrintSchema& schema() {
    static const Zelk::SmartPtr<PrintSchema> compiled = [] {
        std::ifstream file(std::string(EFFECT_CHROME_ROOT) + "/effect/content/schema_effect.xml",
                           std::ios::binary);
        // The extra parentheses around the first iterator keep this from being read as the
        // declaration of a function.
        const std::string bytes((std::istreambuf_iterator<char>(file)),
                                std::istreambuf_iterator<char>());
        // Static, so that the elements given to compile outlive this lambda. It is complete before
        // the schema is, and is therefore destroyed after it.
        static Zelk::Dom::Document document;
        if (!document.parseText(bytes, "schema_effect.xml"))
            Fuzzing::fail("the Effect schema cannot be read", document.getError());
        return PrintSchema::compile(*document.getDocumentElement(), "schema_effect.xml");
    }();
    return *compiled;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > maxInput)
        return 0;
    // Stays outside the try below: a framework error from compiling the Effect schema must end the
    // run, not pass for a refused ticket.
    const PrintSchema& effect = schema();
    Zelk::Dom::Document document;
    if (!document.parseText(std::string_view(reinterpret_cast<const char*>(data), size),
                            "fuzzed ticket"))
        return 0;
    Zelk::Vector<PrintTicketReader::Assignment> first;
    try {
        first = PrintTicketReader(effect).read(*document.getDocumentElement());
    } catch (const Zelk::Exception&) {
        return 0;
    }
    std::set<const PrintSchema::Setting*> given;
    for (const PrintTicketReader::Assignment& assignment : first) {
        bool known = false;
        // Settings are told apart by address, so an assignment must point into the schema itself;
        // a copy with equal contents would count as unknown.
        for (const PrintSchema::Setting& setting : effect.getSettings())
            known = known || &setting == assignment.setting;
        // insert reports false for a pointer already in the set: with settings A, B, A the third
        // assignment fails.
        if (!known || !given.insert(assignment.setting).second)
            Fuzzing::fail("a setting outside the schema or given twice", Zelk::String());
    }
    // Not guarded by a try, because this ticket has just been read without an error; an exception
    // here is a finding. Both reads share one document, so a read that altered it could show up as
    // a difference.
    const auto second = PrintTicketReader(effect).read(*document.getDocumentElement());
    if (second.size() != first.size())
        Fuzzing::fail("a second read gave other settings", Zelk::String());
    // Compares by position, so the order must repeat too; the size check above keeps second[i] in
    // range.
    for (std::size_t i = 0; i < first.size(); ++i)
        if (second[i].setting != first[i].setting || second[i].value != first[i].value)
            Fuzzing::fail("a second read gave another value", first[i].value);
    return 0;
}
