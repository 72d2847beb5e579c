// Loading and saving a property document of watermark records, each beside the bare pugixml
// parse (or save) of the same bytes in the same run. Prints load/bare and save/bare for 20
// and 2,000 records, and how the cost per record changes from the small list to the large one
// (1.0 means the cost grows linearly with the number of records).

#include "TimeKeeper.h"
#include "zelk/PropertyManager.h"
#include "zelk/Services/MemoryBackingStoreIO.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <cstdio>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <map>
#include <string>

using Zelk::PropertyManager;
using Zelk::SmartPtr;
using Zelk::String;
using Zelk::Services::MemoryBackingStoreIO;

namespace {

const int smallList = 20;
const int largeList = 2000;

// A list as the watermark editor writes it: ids of the editor's form, every field of a
// record, the intensity only for transparent records.
String document(int records) {
    PropertyManager properties;
    for (int i = 0; i < records; ++i) {
        char id[64];
        std::snprintf(id, sizeof id, "WM_%X_%X_%X_%X%X_%X%X%X%X%X%X", 0x5F3A0000 + i, i * 7 % 65536,
                      i * 13 % 65536, i % 256, (i + 1) % 256, (i + 2) % 256, (i + 3) % 256,
                      (i + 4) % 256, (i + 5) % 256, (i + 6) % 256, (i + 7) % 256);
        Zelk::Property& record = properties.getRoot()[id];
        record["label"] = String("Confidential copy ") + std::to_string(i).c_str();
        record["colour"] = "#1A2B3C";
        record["fontname"] = "Arial Unicode MS";
        record["fontstyle"] = i % 2 ? "Bold" : "Regular";
        record["fontsize"] = 36 + i % 100;
        record["angle"] = i % 181 - 90;
        record["positionX"] = "C";
        record["positionY"] = "C";
        record["printStyle"] = i % 3 ? "Transparency" : "Solid";
        if (i % 3)
            record["transparency"]["intensity"] = i % 101;
        record["value"] = id;
    }
    SmartPtr<MemoryBackingStoreIO> store(new MemoryBackingStoreIO(String("bench")));
    properties.save(store);
    return store->getBytes();
}

const String& bytesOf(int records) {
    static std::map<int, String> documents;
    auto found = documents.find(records);
    if (found == documents.end())
        found = documents.emplace(records, document(records)).first;
    return found->second;
}

void load(benchmark::State& state) {
    const String& bytes = bytesOf(static_cast<int>(state.range(0)));
    SmartPtr<MemoryBackingStoreIO> store(new MemoryBackingStoreIO(String("bench"), bytes));
    for (auto _ : state) {
        PropertyManager properties;
        properties.load(store);
        benchmark::DoNotOptimize(properties.getRoot().getChildCount());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}

void bareParse(benchmark::State& state) {
    const String& bytes = bytesOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pugi::xml_document document;
        benchmark::DoNotOptimize(document.load_buffer(bytes.data(), bytes.size(),
                                                      pugi::parse_default, pugi::encoding_utf8));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(bytes.size()));
}

void save(benchmark::State& state) {
    PropertyManager properties;
    properties.load(SmartPtr<MemoryBackingStoreIO>(
        new MemoryBackingStoreIO(String("bench"), bytesOf(static_cast<int>(state.range(0))))));
    SmartPtr<MemoryBackingStoreIO> store(new MemoryBackingStoreIO(String("bench")));
    for (auto _ : state) {
        properties.save(store);
        benchmark::DoNotOptimize(store->getBytes().size());
    }
}

class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, std::size_t size) override {
        out.append(static_cast<const char*>(data), size);
    }
    std::string out;
};

void bareSave(benchmark::State& state) {
    const String& bytes = bytesOf(static_cast<int>(state.range(0)));
    pugi::xml_document document;
    document.load_buffer(bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_declaration,
                         pugi::encoding_utf8);
    for (auto _ : state) {
        StringWriter writer;
        document.save(writer, "  ", pugi::format_default, pugi::encoding_utf8);
        benchmark::DoNotOptimize(writer.out.size());
    }
}

BENCHMARK(load)->Arg(smallList)->Arg(largeList);
BENCHMARK(bareParse)->Arg(smallList)->Arg(largeList);
BENCHMARK(save)->Arg(smallList)->Arg(largeList);
BENCHMARK(bareSave)->Arg(smallList)->Arg(largeList);

void printRatios(const Bench::TimeKeeper& keeper) {
    const auto time = [&](const char* name, int records) {
        return keeper.get(std::string(name) + "/" + std::to_string(records));
    };
    const auto ratio = [&](const char* ours, const char* bare, int records) {
        const double base = time(bare, records);
        return base > 0 ? time(ours, records) / base : 0;
    };
    std::printf("\n");
    for (const int records : {smallList, largeList}) {
        const std::string count = std::to_string(records);
        Bench::figure(("property document of " + count + " records: load / bare parse").c_str(),
                      ratio("load", "bareParse", records), 1.5);
        Bench::figure(("property document of " + count + " records: save / bare save").c_str(),
                      ratio("save", "bareSave", records));
    }
    // 1.00 means that the cost grows linearly with the number of records.
    for (const char* name : {"load", "bareParse", "save"}) {
        const double perSmall = time(name, smallList) / smallList;
        const double perLarge = time(name, largeList) / largeList;
        Bench::figure(("property document " + std::string(name) + ": cost per record, " +
                       std::to_string(largeList) + " against " + std::to_string(smallList))
                          .c_str(),
                      perSmall > 0 ? perLarge / perSmall : 0);
    }
}

} // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Without this the C library hands the megabyte buffers back to the system after every
    // iteration, and each side then spends as much time on fresh pages as on its own work,
    // more or less of it by chance.
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
    if (!Bench::initialize(argc, argv))
        return 1;
    Bench::TimeKeeper keeper;
    benchmark::RunSpecifiedBenchmarks(&keeper);
    printRatios(keeper);
    benchmark::Shutdown();
    return 0;
}
