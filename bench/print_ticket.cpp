// Reading a Print Ticket into settings, from 10 KB to 1 MB of ticket. The ticket is parsed
// once outside the timing; each iteration reads the settings out of it as the plug-in's
// conversion does. Its root declares a namespace for every twenty features, ahead of the
// framework's own, as a ticket merged from many sources may, so that a look-up that walked
// the declarations for each name would show.
// Prints the cost per kilobyte of the largest ticket against the smallest (1.0 means the
// cost grows linearly with the size).

#include "TimeKeeper.h"
#include "framework/driver/TicketPlugin.h"
#include "zelk/Property.h"

#include <benchmark/benchmark.h>

#include <map>
#include <string>

using Zelk::SmartPtr;
using Zelk::Dom::INode;

namespace {

const int smallTicket = 10 * 1024;
const int largeTicket = 1024 * 1024;

// Features the schema does not know are read and left out, so a ticket of any size stays
// valid: each one's name and option are still resolved through the declarations in force.
std::string ticketText(int bytes) {
    std::string declarations;
    std::string body;
    for (int i = 0; body.size() + declarations.size() < static_cast<std::size_t>(bytes); ++i) {
        if (i % 20 == 0)
            declarations +=
                " xmlns:n" + std::to_string(i) + "=\"urn:bench:" + std::to_string(i) + "\"";
        body += "<psf:Feature name=\"psk:Unknown" + std::to_string(i) +
                "\"><psf:Option name=\"psk:On\"/></psf:Feature>";
    }
    return "<psk:PrintTicket" + declarations +
           " xmlns:psf=\"urn:zelk:printschema:framework\""
           " xmlns:psk=\"urn:zelk:printschema:keywords\" version=\"1\">" +
           "<psf:Feature name=\"psk:PageRotate180\"><psf:Option name=\"psk:On\"/></psf:Feature>" +
           body + "</psk:PrintTicket>";
}

SmartPtr<INode> ticketOf(int bytes) {
    static std::map<int, SmartPtr<INode>> tickets;
    auto found = tickets.find(bytes);
    if (found == tickets.end())
        found = tickets.emplace(bytes, PTPlugin::ticketFromText(ticketText(bytes), "bench")).first;
    return found->second;
}

void readTicket(benchmark::State& state) {
    Testing::LibraryHost host{Zelk::File(EFFECT_CHROME_ROOT)};
    SmartPtr<Testing::TicketPlugin> plugin(new Testing::TicketPlugin(host));
    const SmartPtr<INode> ticket = ticketOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Zelk::Property settings;
        plugin->convertPTtoPM(ticket, settings);
        benchmark::DoNotOptimize(settings.getChildCount());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

BENCHMARK(readTicket)->Arg(smallTicket)->Arg(100 * 1024)->Arg(largeTicket);

void printRatios(const Bench::TimeKeeper& keeper) {
    const auto perKilobyte = [&](int bytes) {
        return keeper.get("readTicket/" + std::to_string(bytes)) / (bytes / 1024.0);
    };
    std::printf("\n");
    const double small = perKilobyte(smallTicket);
    Bench::figure("Print Ticket read: cost per kilobyte, 1 MB against 10 KB",
                  small > 0 ? perKilobyte(largeTicket) / small : 0, 1.5);
}

} // namespace

int main(int argc, char** argv) {
    if (!Bench::initialize(argc, argv))
        return 1;
    Bench::TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    printRatios(keeper);
    benchmark::Shutdown();
    return 0;
}
