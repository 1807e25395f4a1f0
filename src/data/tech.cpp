/*
 * Keeps the bonus points of both sides and works them into the unit records. Setting or clearing a
 * bonus changes the table alone; units keep their old values until one of the apply functions
 * runs. Those recompute fire, speed, radar and energy from the type's base values, so repeating
 * them does not add the bonus twice.
 */
#include "data/tech.h"

#include "data/game_state.h"
#include "data/unit_ids.h"
#include "data/unit_types.h"

CheckedArray<TTechSideBonus, 1, 2> GTechBonus;

namespace {

bool IsTechKind(int kind) {
    return kind >= tkShield && kind <= tkEnergy;
}

}  // namespace

void ClearTechBonuses() {
    for (TTechSideBonus& side : GTechBonus) {
        for (TTechKindBonus& kinds : side) kinds.Fill(0);
    }
}

// The side is not checked here, so callers must pass 1 or 2.
std::uint8_t GetTechBonus(int side, int type, int kind) {
    if (!IsTechKind(kind)) return 0;
    const int techClass = GetTechClassOfType(type);
    // This test must come before the lookup, since a negative class is no index of the table.
    if (techClass < 0) return 0;  // a type of no class has no bonus
    return GTechBonus[side][techClass][kind];
}

void SetTechBonus(int side, int techClass, int kind, std::uint8_t value) {
    if (!IsTechKind(kind)) return;
    if (techClass < 0 || techClass > kLastTechClass) return;
    GTechBonus[side][techClass][kind] = value;
}

void ApplyTechBonusToUnit(std::uint16_t id, char mode) {
    TUnitRec& unit = OBJ[id];
    const int side = SideOfId(id);
    const int t = unit.TIP;
    const TUnitTypeRec& type = GUnitTypes[t];
    const std::uint8_t s = GetTechBonus(side, t, tkShield);
    const std::uint8_t f = GetTechBonus(side, t, tkFire);
    const std::uint8_t v = GetTechBonus(side, t, tkSpeed);
    const std::uint8_t r = GetTechBonus(side, t, tkRadar);
    const std::uint8_t e = GetTechBonus(side, t, tkEnergy);

    // Without a shield bonus the shield stays as it is, which is why CreateUnit stores the type's
    // shield beforehand.
    if (s > 0) {
        // A purchase grants one shield point to a class that has any shield bonus, whatever
        // was bought, and repairs nothing; a full application sets the full shield.
        if (mode == 'd') {
            // Unlike the other values this one builds on the current shield, so each call adds a
            // point: with base 10 and bonus 3, a shield worn to 4 becomes 5 here but 13 in the
            // other branch.
            unit.oklop = static_cast<std::uint8_t>(unit.oklop + 1);
        } else {
            unit.oklop = static_cast<std::uint8_t>(type.Shield + s);
        }
    }
    unit.PALJBA = static_cast<std::uint8_t>(type.Fire + f);
    unit.SPEED = static_cast<std::uint8_t>(type.Speed + v);
    unit.Radar = static_cast<std::uint8_t>(type.Radar + r);
    unit.ENERGY = static_cast<std::uint8_t>(type.Energy + e);

    unit.EKSoklop = s;
    unit.FireBonus = f;
    unit.SpeedBonus = v;
    unit.EnergyBonus = e;
}

void ApplyTechBonusToClass(int side, int techClass, int /*kind*/, char mode,
                           std::uint8_t /*value*/) {
    TTechRange range;
    if (!GetTechClassOrTypeRange(techClass, kClassToRange, range)) return;  // no such class

    for (std::uint16_t id : UnitIdsOfSide(side)) {
        const TUnitRec& unit = OBJ[id];
        if (unit.Alive == 1 && unit.TIP >= range.First && unit.TIP <= range.Second) {
            ApplyTechBonusToUnit(id, mode);
        }
    }
}
