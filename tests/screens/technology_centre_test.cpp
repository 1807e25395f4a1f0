// The technology centre: the table of 94 technologies, statuses against the player's bonuses,
// the refusals in their order, a purchase and what it does to the units of the class, and the
// window's kind buttons.
#include "screens/technology_centre.h"

#include "data/message_kinds.h"
#include "data/tech.h"
#include "screens/message_window.h"
#include "screens_fixture.h"

namespace {

class Technology : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ClearTechBonuses();
        InitTechnologyTable();
        GPlayerPP = 100000;
    }
    // The row of a class and mark in the list of a kind.
    int RowOf(int kind, int techClass, int mark) {
        const int n = BuildTechnologyList(kind);
        for (int r = 1; r <= n; ++r)
            if (GTechRows[r].Class == techClass && GTechRows[r].Mark == mark) return r;
        return 0;
    }
};

TEST_F(Technology, NinetyFourEntriesByKindClassAndMark) {
    int count = 0;
    for (int i = 1; i <= 100; ++i) {
        const TTechRec& t = GTechList[i];
        if (i > kTechEntries) {
            EXPECT_EQ(t.Kind, 0) << i;
            continue;
        }
        ++count;
        ASSERT_GE(t.Kind, 1);
        ASSERT_LE(t.Kind, 5);
        if (i > 1) {
            const TTechRec& p = GTechList[i - 1];
            // Ordered by kind, then class, then mark, marks without gaps.
            const bool sameGroup = p.Kind == t.Kind && p.Class == t.Class;
            EXPECT_TRUE(p.Kind < t.Kind || (p.Kind == t.Kind && p.Class < t.Class) ||
                        (sameGroup && t.Mark == p.Mark + 1))
                << "entry " << i;
            if (!sameGroup) {
                EXPECT_EQ(t.Mark, 1) << "entry " << i;
            }
        }
        EXPECT_EQ(t.Points, t.Kind == tkEnergy ? t.Points : t.Mark) << i;
        EXPECT_LE(t.Class, 10);
    }
    EXPECT_EQ(count, 94);
    const int sizes[6] = {0, 27, 20, 27, 12, 8};
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(BuildTechnologyList(k), sizes[k]) << k;
    // The WarStar's third shield mark ends the shield list.
    BuildTechnologyList(tkShield);
    EXPECT_EQ(GTechRows[27].ClassName, "WarStar");
    EXPECT_EQ(GTechRows[27].TechName, "Extended Shield 3");
    EXPECT_EQ(GTechRows[27].Price, 750);
    BuildTechnologyList(tkEnergy);
    EXPECT_EQ(GTechRows[5].ClassName, "Cruiser");
    EXPECT_EQ(GTechRows[5].Points, 50);
    EXPECT_EQ(GTechRows[5].TechName, "Extended Range 1");
}

TEST_F(Technology, StatusesAndRefusals) {
    struct Case {
        const char* why;
        int kind, techClass, mark;
        std::function<void()> setup;
        TTechStatus status;
        bool buys;
        const char* box;
        std::uint8_t message;
    };
    const Case cases[] = {
        {"no bonus: mark 1 available", tkFire, 5, 1, [] {}, tsAvailable, true, "", 0},
        {"no bonus: mark 2 needs mark 1", tkFire, 5, 2, [] {}, tsPreviousNeeded, false,
         "You should have Extended Fire 1 first.", 0},
        {"no bonus: mark 3 needs mark 2", tkFire, 5, 3, [] {}, tsPreviousNeeded, false,
         "You should have Extended Fire 2 first.", 0},
        {"a scenario's 2 shield points own marks 1 and 2", tkShield, 5, 2,
         [] { SetTechBonus(1, 5, tkShield, 2); }, tsOwned, false,
         "You already have this technology", 0},
        {"and leave mark 3 available", tkShield, 5, 3, [] { SetTechBonus(1, 5, tkShield, 2); },
         tsAvailable, true, "", 0},
        {"energy 50 owns the energy technology", tkEnergy, 5, 1,
         [] { SetTechBonus(1, 5, tkEnergy, 50); }, tsOwned, false,
         "You already have this technology", 0},
        {"points equal to the price are enough", tkFire, 5, 1, [] { GPlayerPP = 850; }, tsAvailable,
         true, "", 0},
        {"one point short", tkFire, 5, 1, [] { GPlayerPP = 849; }, tsAvailable, false, "",
         mkOutOfResources},
        {"the status comes before the points", tkFire, 5, 2, [] { GPlayerPP = 0; },
         tsPreviousNeeded, false, "You should have Extended Fire 1 first.", 0},
        {"unit restrictions leave technologies alone", tkFire, 5, 1,
         [] { GScenario.Restriction = rcNoAirOrMotherships; }, tsAvailable, true, "", 0},
        {"restriction 11 refuses with its message", tkFire, 5, 1,
         [] { GScenario.Restriction = 11; }, tsAvailable, false, "", mkFactories},
        {"restriction 14", tkFire, 5, 1, [] { GScenario.Restriction = 14; }, tsAvailable, false, "",
         mkAsteroidStorm},
        {"restriction 15 refuses without a word", tkFire, 5, 1, [] { GScenario.Restriction = 15; },
         tsAvailable, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ClearTechBonuses();
        GScenario.Restriction = rcNone;
        GPlayerPP = 100000;
        GMessageKind = 0;
        messages.messages.clear();
        c.setup();
        const int r = RowOf(c.kind, c.techClass, c.mark);
        ASSERT_GT(r, 0);
        EXPECT_EQ(GTechRows[r].Status, c.status);
        EXPECT_EQ(CanBuyTechnology(r), c.buys);
        const auto boxes = messages.Texts(MessageKind::Notice);
        EXPECT_EQ(boxes.empty() ? std::string() : boxes.front(), c.box);
        EXPECT_EQ(GMessageKind, c.message);
    }
    // A mark below a larger stored value is owned; d is signed.
    EXPECT_EQ(TechStatus(1, 50), tsOwned);
    EXPECT_EQ(TechStatus(3, 1), tsPreviousNeeded);
    EXPECT_EQ(TechStatus(2, 1), tsAvailable);
}

TEST_F(Technology, BuyingRaisesTheClassAndKeepsDamage) {
    // A damaged cruiser of 7 shield points at 5, a healthy one, and a destroyer apart.
    TUnitRec& hurt = PlaceUnit(PlayerIdBase + 1, 50, 5, 5);
    TUnitRec& whole = PlaceUnit(PlayerIdBase + 2, 52, 5, 8);
    TUnitRec& other = PlaceUnit(PlayerIdBase + 3, 40, 10, 10);
    ASSERT_EQ(hurt.oklop, 7);
    hurt.oklop = 5;
    const int wholeShield = whole.oklop;
    const int otherShield = other.oklop;
    const int r = RowOf(tkShield, 5, 1);
    GPlayerPP = GTechRows[r].Price;
    GTechKind = tkShield;
    ASSERT_TRUE(CanBuyTechnology(r));
    BuyTechnology(r);
    EXPECT_EQ(GPlayerPP, 0);
    EXPECT_EQ(GTechBonus[1][5][tkShield], 1);
    EXPECT_EQ(hurt.oklop, 6);
    EXPECT_EQ(whole.oklop, wholeShield + 1);
    EXPECT_EQ(other.oklop, otherShield);
    // The statuses follow at once: mark 1 owned, mark 2 available, mark 3 still waiting.
    EXPECT_EQ(GTechRows[r].Status, tsOwned);
    EXPECT_EQ(GTechRows[r + 1].Status, tsAvailable);
    EXPECT_EQ(GTechRows[r + 2].Status, tsPreviousNeeded);
    // An energy technology stores its points, not its mark.
    const int e = RowOf(tkEnergy, 5, 1);
    GTechKind = tkEnergy;
    GPlayerPP = 1000;
    BuyTechnology(e);
    EXPECT_EQ(GTechBonus[1][5][tkEnergy], 50);
    EXPECT_EQ(hurt.ENERGY, GUnitTypes[50].Energy + 50);
}

TEST_F(Technology, TheWindowByItsButtons) {
    gameScreen->SetScale(1);
    InLoopOf("F_TECH", [&](Form& t) {
        EXPECT_EQ(F_TECH->DG1->RowCount(), 28);
        // Row 27 of SHIELD selected, then RANGE with 12 rows: the selection stays inside.
        F_TECH->DG1->SetRow(27);
        Click(*F_TECH->btRANGE);
        EXPECT_EQ(GTechKind, tkRadar);
        EXPECT_EQ(F_TECH->DG1->RowCount(), 13);
        EXPECT_EQ(F_TECH->DG1->Row(), 12);
        // A switch with a row that exists keeps it; the panel names what BUY buys.
        F_TECH->DG1->SetRow(2);
        Click(*F_TECH->btFIR);
        EXPECT_EQ(F_TECH->DG1->Row(), 2);
        GPlayerPP = 5000;
        Click(*F_TECH->btKUPI);
        EXPECT_EQ(GTechRows[2].Status, tsOwned);
        EXPECT_EQ(GTechRows[2].ClassName, "Gunboats/Frigate");
        EXPECT_EQ(GPlayerPP, 5000 - 650);
        EXPECT_EQ(F_TECH->lbPare->Caption(), " Available Production Points: 4350 PP ");
        // The owned row is teal on screen, the next mark silver.
        const QImage shot = GrabForm(t);
        const Rect owned = F_TECH->DG1->CellRect(6, 2);
        const Rect next = F_TECH->DG1->CellRect(6, 3);
        const Rect grid = F_TECH->DG1->FormBounds();
        EXPECT_EQ(shot.pixelColor(grid.left + owned.left + 30, grid.top + owned.top + 20).rgb(),
                  colors::kTeal.rgb());
        EXPECT_EQ(shot.pixelColor(grid.left + next.left + 30, grid.top + next.top + 20).rgb(),
                  colors::kSilver.rgb());
        Click(*F_TECH->btKraj);
        EXPECT_FALSE(t.Visible());
    });
    F_TECH->ShowModal();
    // Each opening starts with SHIELD; bought marks stay owned.
    InLoopOf("F_TECH", [&](Form& t) {
        EXPECT_EQ(GTechKind, tkShield);
        EXPECT_EQ(F_TECH->DG1->Row(), 1);
        t.Close();
    });
    F_TECH->ShowModal();
    EXPECT_EQ(GTechBonus[1][3][tkFire], 1);
}

}  // namespace
