/*
 * Keeps one process-wide list of producers and runs their write or check callbacks over a folder.
 * Registration only appends; each run works on a freshly sorted copy, so the order of registration
 * matters only when order and name both tie. An exception from a write ends the run, while one
 * from a check becomes a report line and the next producer still runs.
 */
#include "gamedata/registry.h"

#include <algorithm>
#include <exception>

namespace gamedata {

namespace {
std::vector<Producer>& Registry() {
    // Built on the first call, so registrations made during static initialisation of other source
    // files find it ready.
    static std::vector<Producer> producers;
    return producers;
}
}  // namespace

bool RegisterProducer(Producer producer) {
    Registry().push_back(std::move(producer));
    return true;
}

std::vector<Producer> Producers() {
    std::vector<Producer> sorted = Registry();
    std::sort(sorted.begin(), sorted.end(), [](const Producer& a, const Producer& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return sorted;
}

void WriteGameFolder(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    for (const Producer& p : Producers())
        if (p.write) p.write(dir);
}

CheckReport CheckGameFolder(const std::filesystem::path& dir) {
    CheckReport report;
    if (!std::filesystem::is_directory(dir)) {
        report.Fail("the game folder " + dir.string() + " does not exist");
        return report;
    }
    for (const Producer& p : Producers()) {
        if (!p.check) continue;
        try {
            p.check(dir, report);
        } catch (const std::exception& e) {
            report.Fail(p.name + ": " + e.what());
        }
    }
    return report;
}

}  // namespace gamedata
