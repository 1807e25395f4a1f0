/*
 * Holds the zone table and returns it to its default values.
 */
#include "data/map_zones.h"

CheckedArray<TZoneRec, 1, 26> GZones;

void ResetMapZones() {
    GZones.Fill(TZoneRec{});
}
