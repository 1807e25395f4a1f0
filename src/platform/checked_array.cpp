/*
 * Throws RangeError with the index and its inclusive bounds, such as "index 0 outside 1..100".
 */
#include "platform/checked_array.h"

void RaiseRangeError(long index, long low, long high) {
    throw RangeError("Range check error: index " + std::to_string(index) + " outside " +
                     std::to_string(low) + ".." + std::to_string(high));
}
