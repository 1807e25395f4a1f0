#include "data/map_file.h"

int GetMapObjectFootprint(int code) {
    switch (code) {
        case 58:
        case 212:
            return 5;
        case 131:
        case 134:
        case 137:
        case 161:
        case 164:
        case 167:
        case 216:
            return 3;
        case 63:
        case 65:
        case 83:
        case 85:
        case 191:
        case 193:
        case 195:
        case 197:
        case 199:
        case 219:
        case 239:
            return 2;
        default:
            return 1;
    }
}
