/*
 * Defines the version parts and joins them on request.
 */
#include "data/version.h"

std::string GVersion = "Ver 1.18";
std::string GVersionSuffix = ".0.";
std::uint8_t GVersionBuild = 1;

std::string FullVersionText() {
    // Built on each call, so changed parts show.
    return GVersion + GVersionSuffix + std::to_string(GVersionBuild);
}
