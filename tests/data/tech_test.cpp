/*
 * Checks how technology bonuses, kept in GTechBonus by side, class and kind, change the units in
 * OBJ. A bonus is stored with SetTechBonus first; ApplyTechBonusToUnit or ApplyTechBonusToClass
 * then sets a unit's fire, speed, radar and energy to the base of its type plus the bonus. The
 * shield follows the mode letter instead: 'd' adds one point to what is left, 'x' sets the full
 * value, and without a shield bonus for the class it stays as it is.
 */
#include "data/tech.h"

#include <gtest/gtest.h>

#include "data/game_state.h"
#include "data/unit_types.h"

namespace {

constexpr int kLightCruiser = 50;  // class 5: shield 7, fire 2, speed 4, radar 2, energy 45
constexpr int kCruiser = 53;
constexpr int kDestroyer = 43;

class Tech : public ::testing::Test {
  protected:
    void SetUp() override {
        GGameMode = gmMission;
        // Units, base values and bonuses are all global, so each test sets up the three again and
        // starts without a bonus.
        ResetGameState();
        InitUnitTypeTable();
        ClearTechBonuses();
    }

    // Sets three fields and leaves the rest of the slot alone, so values from an earlier call with
    // the same id remain. The reference points into OBJ, so a test sees through it what a later
    // application changes.
    static TUnitRec& Unit(std::uint16_t id, int type, std::uint8_t shield) {
        TUnitRec& unit = OBJ[id];
        unit.TIP = static_cast<std::uint8_t>(type);
        unit.Alive = 1;
        unit.oklop = shield;
        return unit;
    }
};

TEST_F(Tech, PurchaseModeAddsOneShieldPointAndRefillsTheRest) {
    GNOBROD = 1;
    TUnitRec& cruiser = Unit(60001, kLightCruiser, 5);  // 5 of 7 after hits
    cruiser.PALJBA = 0;
    cruiser.ENERGY = 3;

    SetTechBonus(1, 5, tkShield, 1);
    ApplyTechBonusToClass(1, 5, tkShield, 'd', 1);
    // One point brings the shield from 5 to 6, still short of the full 7 + 1. Fire and energy are
    // set rather than added to, from 0 to 2 and from 3 to 45.
    EXPECT_EQ(cruiser.oklop, 6);
    EXPECT_EQ(cruiser.EKSoklop, 1);
    EXPECT_EQ(cruiser.PALJBA, 2);
    EXPECT_EQ(cruiser.SPEED, 4);
    EXPECT_EQ(cruiser.Radar, 2);
    EXPECT_EQ(cruiser.ENERGY, 45);

    // A fire technology bought later raises the shield again: the class has a shield bonus.
    SetTechBonus(1, 5, tkFire, 2);
    ApplyTechBonusToClass(1, 5, tkFire, 'd', 2);
    EXPECT_EQ(cruiser.oklop, 7);
    EXPECT_EQ(cruiser.PALJBA, 2 + 2);
    EXPECT_EQ(cruiser.FireBonus, 2);
    EXPECT_EQ(cruiser.EKSoklop, 1);
}

TEST_F(Tech, PurchaseModeRaisesAnUndamagedShieldAboveItsMaximum) {
    // Kept as the game has it: a purchase grants a point, whatever the damage.
    GNOBROD = 1;
    TUnitRec& cruiser = Unit(60001, kLightCruiser, 7 + 1);  // full with its bonus of 1
    SetTechBonus(1, 5, tkShield, 1);
    ApplyTechBonusToUnit(60001, 'd');
    // The full shield is 7 + 1 = 8, and the added point is not capped there.
    EXPECT_EQ(cruiser.oklop, 9);
    EXPECT_EQ(cruiser.EKSoklop, 1);
}

TEST_F(Tech, FullApplicationSetsTheFullShieldWhateverTheDamage) {
    // Base 7 plus bonus 2 gives 9 from any start; the 12 is even lowered.
    for (std::uint8_t before : {std::uint8_t{1}, std::uint8_t{7}, std::uint8_t{12}}) {
        TUnitRec& cruiser = Unit(60001, kLightCruiser, before);
        SetTechBonus(1, 5, tkShield, 2);
        ApplyTechBonusToUnit(60001, 'x');
        EXPECT_EQ(cruiser.oklop, 9) << int(before);
        EXPECT_EQ(cruiser.EKSoklop, 2);
    }
}

TEST_F(Tech, WithoutAShieldBonusTheShieldIsNeverTouched) {
    SetTechBonus(1, 5, tkSpeed, 1);
    SetTechBonus(1, 5, tkRadar, 1);
    SetTechBonus(1, 5, tkEnergy, 20);
    // None of these modes touches the shield here, while the rest is refilled with its bonus:
    // speed 4 + 1, radar 2 + 1, energy 45 + 20, and fire at its base of 2.
    for (char mode : {'d', 'f', '\0'}) {
        TUnitRec& cruiser = Unit(60001, kLightCruiser, 3);
        cruiser.EKSoklop = 4;  // a stale bonus is replaced by the class's 0
        ApplyTechBonusToUnit(60001, mode);
        EXPECT_EQ(cruiser.oklop, 3) << mode;
        EXPECT_EQ(cruiser.EKSoklop, 0) << mode;
        EXPECT_EQ(cruiser.PALJBA, 2) << mode;
        EXPECT_EQ(cruiser.SPEED, 5) << mode;
        EXPECT_EQ(cruiser.SpeedBonus, 1) << mode;
        EXPECT_EQ(cruiser.Radar, 3) << mode;
        EXPECT_EQ(cruiser.ENERGY, 65) << mode;
        EXPECT_EQ(cruiser.EnergyBonus, 20) << mode;
    }
}

TEST_F(Tech, EachSideTakesItsOwnBonuses) {
    SetTechBonus(1, 5, tkFire, 1);
    SetTechBonus(2, 5, tkFire, 3);
    struct Case {
        std::uint16_t id;
        int fire;
    };
    // Up to 60200 is the player's for technology, second cells of slot 100 included.
    const Case cases[] = {{60001, 2 + 1}, {60200, 2 + 1}, {60201, 2 + 3}, {60400, 2 + 3}};
    for (const Case& c : cases) {
        Unit(c.id, kLightCruiser, 7);
        ApplyTechBonusToUnit(c.id, 'x');
        EXPECT_EQ(OBJ[c.id].PALJBA, c.fire) << c.id;
    }
}

TEST_F(Tech, ClassApplicationVisitsLivingFirstCellsOfTheSideAndClassOnly) {
    // The class loop covers slots 1 to 4, so 60005 is passed over although it is alive and of
    // class 5.
    GNOBROD = 4;
    GComputerUnitCount = 1;
    Unit(60001, kLightCruiser, 5);
    Unit(60002, kCruiser, 5).Alive = 0;  // destroyed
    Unit(60003, kDestroyer, 5);          // class 4
    Unit(60004, kCruiser, 5);
    Unit(60005, kCruiser, 5);        // beyond the slots in use
    // PALJBA stays 0 in this cell; a visit would have set it to the base fire of 2.
    OBJ[60101].TIP = kLightCruiser;  // second cell of slot 1
    Unit(60201, kLightCruiser, 5);   // the computer's

    SetTechBonus(1, 5, tkShield, 1);
    SetTechBonus(2, 5, tkShield, 1);
    ApplyTechBonusToClass(1, 5, tkShield, 'd', 1);

    EXPECT_EQ(OBJ[60001].oklop, 6);
    EXPECT_EQ(OBJ[60002].oklop, 5);
    EXPECT_EQ(OBJ[60003].oklop, 5);
    EXPECT_EQ(OBJ[60004].oklop, 6);
    EXPECT_EQ(OBJ[60005].oklop, 5);
    EXPECT_EQ(OBJ[60101].oklop, 0);
    EXPECT_EQ(OBJ[60101].PALJBA, 0);
    EXPECT_EQ(OBJ[60201].oklop, 5);

    ApplyTechBonusToClass(2, 5, tkShield, 'x', 1);
    // The full shield is 7 + 1 = 8, set on side 2 alone: the player's cruiser keeps its 6.
    EXPECT_EQ(OBJ[60201].oklop, 8);
    EXPECT_EQ(OBJ[60001].oklop, 6);
}

TEST_F(Tech, ZazUzoreTakeTheBonusesOfClassTen) {
    SetTechBonus(1, 3, tkFire, 1);
    SetTechBonus(1, 4, tkFire, 2);
    SetTechBonus(1, 10, tkFire, 3);
    // SetTechBonus takes a class but GetTechBonus a unit type. Types 35 to 39 belong to class 10
    // although 34 is in class 3 and 40 in class 4, so classes do not rise with the type numbers.
    for (int type = 35; type <= 39; ++type) EXPECT_EQ(GetTechBonus(1, type, tkFire), 3) << type;
    EXPECT_EQ(GetTechBonus(1, 34, tkFire), 1);
    EXPECT_EQ(GetTechBonus(1, 40, tkFire), 2);

    GNOBROD = 2;
    Unit(60001, 36, 14);
    Unit(60002, 33, 5);
    ApplyTechBonusToClass(1, 10, tkFire, 'd', 3);
    EXPECT_EQ(OBJ[60001].PALJBA, 5 + 3);
    EXPECT_EQ(OBJ[60002].PALJBA, 0);  // a frigate is not in class 10
}

TEST_F(Tech, KindsClassesAndTypesOutsideTheTablesStoreAndGiveNothing) {
    SetTechBonus(1, 5, tkShield, 4);
    SetTechBonus(2, 12, tkEnergy, 9);
    const auto before = GTechBonus;

    // Kinds run from 1 to 5 and classes from 0 to 12. The values tried lie just outside, and
    // comparing the whole table shows that no other entry was hit instead.
    SetTechBonus(1, 5, 0, 7);
    SetTechBonus(1, 5, 6, 7);
    SetTechBonus(1, 13, tkShield, 7);
    SetTechBonus(2, -1, tkShield, 7);
    EXPECT_EQ(GTechBonus, before);

    EXPECT_EQ(GetTechBonus(1, kLightCruiser, 0), 0);
    EXPECT_EQ(GetTechBonus(1, kLightCruiser, 6), 0);
    EXPECT_EQ(GetTechBonus(1, kLightCruiser, tkShield), 4);
    EXPECT_EQ(GetTechBonus(2, 109, tkEnergy), 9);
    EXPECT_EQ(GetTechBonus(2, 110, tkEnergy), 0);  // no class: no bonus

    // A class loop over no class does nothing.
    GNOBROD = 1;
    Unit(60001, kLightCruiser, 5);
    // Had the unit been visited, 'x' would have raised its shield to 7 + 4 = 11 and its fire to 2.
    ApplyTechBonusToClass(1, 13, tkShield, 'x', 4);
    EXPECT_EQ(OBJ[60001].oklop, 5);
    EXPECT_EQ(OBJ[60001].PALJBA, 0);
}

TEST_F(Tech, ClearingEmptiesBothSidesAndEveryClass) {
    // Every entry is filled first, the end classes 0 and 12 included, because a table that was
    // already zero would prove nothing.
    for (int side = 1; side <= 2; ++side) {
        for (int c = 0; c <= 12; ++c) {
            for (int kind = 1; kind <= 5; ++kind) SetTechBonus(side, c, kind, 1);
        }
    }
    ClearTechBonuses();
    for (int side = 1; side <= 2; ++side) {
        for (int c = 0; c <= 12; ++c) {
            for (int kind = 1; kind <= 5; ++kind) ASSERT_EQ(GTechBonus[side][c][kind], 0);
        }
    }
}

}  // namespace
