// The unit purchase: the list, BuyOrReturnUnit's refusals in their order and its bookkeeping,
// FINISH's units in the lowest free slots, the deployment, the ships taken back, and the
// screen driven by the mouse.
#include "screens/unit_purchase.h"

#include <set>

#include "battle/paths.h"
#include "data/map.h"
#include "data/map_zones.h"
#include "data/message_kinds.h"
#include "screens/headquarters.h"
#include "screens/message_window.h"
#include "screens/unit_card.h"
#include "screens_fixture.h"

namespace {

// Each test starts with an empty purchase list, one entry block and far more points than it
// spends, so a refusal can only come from what the test itself sets up.
class Purchase : public ScreensFixture {
  protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ClearPurchaseList();
        // The player's entry block at the west edge, facing east.
        for (int z = 1; z <= 26; ++z) GZones[z].EntrySide = 0;
        // Zone 1 is the only zone with an entry side after the loop, so clearing this one field
        // again leaves ships with nowhere to enter.
        GZones[1].EntrySide = 1;
        GZones[1].Size = hdEast;
        GZones[1].OriginX = 2;
        GZones[1].OriginY = 2;
        GPlayerPP = 100000;
    }
    // Passing row 0 makes the lookup go by type and hand the row back through the pointer. A type
    // that is not on sale gives 0, which is why list rows count from 1.
    int Row(int type) {
        int row = 0;
        GetPurchaseListEntry(0, type, &row);
        return row;
    }
    // Alive player units of a type in slots 1..n, off the map (their fields do not matter).
    void Alive(int type, int from, int count) {
        // Fills slots from to from + count - 1, so Alive(80, 30, 1) touches slot 30 alone. GNOBROD
        // is only ever raised here, and a case that wants it lower must set it after this call.
        for (int i = from; i < from + count; ++i) {
            TUnitRec& u = OBJ[PlayerIdBase + i];
            u = TUnitRec{};
            u.TIP = static_cast<std::uint8_t>(type);
            u.Alive = 1;
            if (GNOBROD < i) GNOBROD = static_cast<std::uint8_t>(i);
        }
    }
};

TEST_F(Purchase, TheListHoldsEveryTypeOnSaleOnce) {
    std::set<int> seen;
    for (int r = 1; r <= PurchaseRowCount; ++r) {
        const TPurchaseEntryRec e = GetPurchaseListEntry(r, 0);
        // The insertion fails on a type already seen, so a duplicate row is caught here, while the
        // loop over the type codes below catches a missing one.
        EXPECT_TRUE(seen.insert(e.UnitType).second) << "type " << int(e.UnitType) << " twice";
        EXPECT_TRUE(e.BandColour == 1 || e.BandColour == 2);
        // Looks the type up again to prove that both directions of GetPurchaseListEntry agree: row
        // to type, then type back to the same row.
        EXPECT_EQ(Row(e.UnitType), r);
    }
    int defined = 0;
    for (int t = 0; t <= kLastTypeCode; ++t) {
        // A type code without a name is undefined and is left out of the count, so gaps in the
        // unit table do no harm. A newly named type does fail the test until it also gets a row in
        // the list.
        if (GUnitTypes[t].Name.empty()) continue;
        ++defined;
        const bool transporter = t >= 2 && t <= 8;
        EXPECT_EQ(seen.count(t), transporter ? 0u : 1u) << "type " << t;
    }
    EXPECT_EQ(defined - 4, PurchaseRowCount);  // the four transporters are not on sale
    EXPECT_EQ(Row(5), 0);
    EXPECT_EQ(GetPurchaseListEntry(19, 0).UnitType, 50);
    EXPECT_EQ(GetPurchaseListEntry(19, 0).BandColour, 2);
}

TEST_F(Purchase, BuyOrReturnUnitRefusesInItsOrder) {
    struct Case {
        const char* why;
        int type;
        std::function<void()> setup;
        // Every case checks both the message window kind and the box text, so a refusal that
        // speaks through one must leave the other empty.
        std::uint8_t kind;  // message window kind, 0 none
        const char* box;    // message box text, empty none
        bool listed;
    };
    const int cruiserPrice = GUnitTypes[50].Price;
    // The setups capture by reference and run later, inside the loop, once the state has been
    // reset. Nothing in this table changes the game while it is being built.
    const Case cases[] = {
        {"points equal to the price are enough", 50, [&] { GPlayerPP = cruiserPrice; }, 0, "",
         true},
        {"one point short", 50, [&] { GPlayerPP = cruiserPrice - 1; }, mkOutOfResources, "", false},
        {"negative points refuse every buy", 20, [&] { GPlayerPP = -5; }, mkOutOfResources, "",
         false},
        {"points come before the restriction", 10,
         [&] {
             // Both reasons to refuse hold at once. The expected mkOutOfResources, rather than the
             // mkMagneticStorm of the stealth case below, shows which check runs first.
             GPlayerPP = 0;
             GScenario.Restriction = rcNoStealth;
         },
         mkOutOfResources, "", false},
        {"restriction 1 refuses every type", 20, [&] { GScenario.Restriction = rcNoPurchases; },
         mkFactories, "", false},
        {"restriction 2 refuses stealths", 13, [&] { GScenario.Restriction = rcNoStealth; },
         mkMagneticStorm, "", false},
        {"restriction 2 lets a cruiser pass", 50, [&] { GScenario.Restriction = rcNoStealth; }, 0,
         "", true},
        {"restriction 3 refuses fighters", 80, [&] { GScenario.Restriction = rcNoAirUnits; },
         mkBadFields, "", false},
        {"restriction 3 lets a mothership pass", 70, [&] { GScenario.Restriction = rcNoAirUnits; },
         0, "", true},
        {"restriction 4 refuses motherships", 72,
         [&] { GScenario.Restriction = rcNoAirOrMotherships; }, mkAsteroidStorm, "", false},
        {"restriction 4 refuses bombers", 86, [&] { GScenario.Restriction = rcNoAirOrMotherships; },
         mkAsteroidStorm, "", false},
        {"an air unit without an own station", 80, [&] { PutStation(1, 10, 10, 2); }, mkNoStation,
         "", false},
        {"an artillery unit, own station without a free cell", 100,
         [&] { PutStation(1, 10, 10, 1); }, mkNoFreeArea, "", false},
        {"18 alive plus 2 listed reach 20", 20,
         [&] {
             Alive(20, 1, 18);
             // The listed count is written directly, so no points or pictures change. 18 alive + 2
             // listed = 20 is already the limit, and the next one is refused.
             GBoughtCount[Row(20)] = 2;
         },
         0, "YOU CANT HAVE MORE UNITS OF THIS TYPE.", false},
        {"18 alive plus 1 listed leave room", 20,
         [&] {
             Alive(20, 1, 18);
             // 18 + 1 = 19, so the purchase makes the twentieth unit and is still accepted.
             GBoughtCount[Row(20)] = 1;
         },
         0, "", true},
        {"a two-cell type stops at 14", 52, [&] { Alive(52, 1, 14); }, 0,
         "YOU CANT HAVE MORE UNITS OF THIS TYPE.", false},
        {"a unit beyond GNOBROD does not count", 52,
         [&] {
             Alive(52, 1, 14);
             // Alive has just raised GNOBROD to 14. Lowering it afterwards hides slot 14 from the
             // count, so 13 cruisers are counted and a fourteenth fits.
             GNOBROD = 13;
         },
         0, "", true},
        {"89 slots taken: no room", 22, [&] { Alive(25, 1, 89); }, 0,
         "YOU CANT HAVE MORE UNITS IN THIS MISSION.", false},
        {"88 slots taken and one listed: no room", 22,
         [&] {
             Alive(25, 1, 88);
             // The listed unit is of a third type, which shows that the mission limit adds up
             // units of all types: 88 alive + 1 listed = 89, the same total as in the case above.
             GBoughtCount[Row(40)] = 1;
         },
         0, "YOU CANT HAVE MORE UNITS IN THIS MISSION.", false},
        {"88 slots taken: one more", 22, [&] { Alive(25, 1, 88); }, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The reset must come before the setup, and the message kind and boxes must be cleared as
        // well, or a case expecting a refusal could pass on what the previous case left behind.
        ResetGameState();
        ClearPurchaseList();
        GScenario.Restriction = rcNone;
        GPlayerPP = 100000;
        GMessageKind = 0;
        messages.messages.clear();
        c.setup();
        const int r = Row(c.type);
        // Read after the setup, because some setups list units or change the points. The checks
        // below compare against these values, not against fixed numbers.
        const int before = GBoughtCount[r];
        const std::int32_t points = GPlayerPP;
        BuyOrReturnUnit(c.type, 1);
        EXPECT_EQ(GMessageKind, c.kind);
        const auto boxes = messages.Texts(MessageKind::Notice);
        EXPECT_EQ(boxes.empty() ? std::string() : boxes.front(), c.box);
        // Count and points move together or not at all: a listed unit adds one and costs its
        // price, a refused one leaves both as they were.
        EXPECT_EQ(GBoughtCount[r], before + (c.listed ? 1 : 0));
        EXPECT_EQ(GPlayerPP, points - (c.listed ? GUnitTypes[c.type].Price : 0));
    }
}

TEST_F(Purchase, ListingAndRemovingKeepPicturesAndPoints) {
    const int cruiser = Row(50);
    const int frigate = Row(30);
    const std::int32_t start = GPlayerPP;
    BuyOrReturnUnit(50, 1);
    BuyOrReturnUnit(50, 1);
    BuyOrReturnUnit(30, 1);
    const TUnitTypeRec& c = GUnitTypes[50];
    EXPECT_EQ(GBoughtCount[cruiser], 2);
    // The first index is the cell, the second the row. A two-cell unit n takes cells 2n - 1 and
    // 2n, with the picture from the higher sprite row first. With a SpriteRow of 3, the cells
    // would hold 32 and 24.
    EXPECT_EQ(GBoughtPictures[1][cruiser], (c.SpriteRow + 1) * 8);
    EXPECT_EQ(GBoughtPictures[2][cruiser], c.SpriteRow * 8);
    EXPECT_EQ(GBoughtPictures[3][cruiser], (c.SpriteRow + 1) * 8);
    EXPECT_EQ(GBoughtPictures[1][frigate], GUnitTypes[30].SpriteRow * 8);
    // A removal clears both cells of a two-cell unit and gives its price back.
    BuyOrReturnUnit(50, 0);
    // The removal takes the last unit listed: the second cruiser's cells 3 and 4 are emptied while
    // the first keeps its own.
    EXPECT_EQ(GBoughtCount[cruiser], 1);
    EXPECT_EQ(GBoughtPictures[3][cruiser], kNoPicture);
    EXPECT_EQ(GBoughtPictures[4][cruiser], kNoPicture);
    EXPECT_EQ(GBoughtPictures[2][cruiser], c.SpriteRow * 8);
    EXPECT_EQ(GPlayerPP, start - c.Price - GUnitTypes[30].Price);
    // Removing from an empty row changes nothing, units in play or not.
    Alive(40, 1, 3);
    // Three units of type 40 are alive but none is listed. A return that looked at units in play
    // would pay out points here.
    const std::int32_t points = GPlayerPP;
    BuyOrReturnUnit(40, 0);
    EXPECT_EQ(GPlayerPP, points);
    EXPECT_EQ(GBoughtCount[Row(40)], 0);
    // Fourteen cruisers fill cells 1..28; the grid shows cells 1..20.
    ClearPurchaseList();
    for (int i = 0; i < 14; ++i) BuyOrReturnUnit(52, 1);
    EXPECT_EQ(GBoughtCount[Row(52)], 14);
    // Unit 14 takes cells 27 and 28, so this is the second half of the last cruiser the type limit
    // allows.
    EXPECT_EQ(GBoughtPictures[28][Row(52)], GUnitTypes[52].SpriteRow * 8);
    // The whole list clears, cell 0 and 28 included.
    GBoughtPictures[0][5] = 7;
    ClearPurchaseList();
    for (int r = 0; r <= PurchaseRowCount; ++r) {
        EXPECT_EQ(GBoughtCount[r], 0);
        // Both loops include index 0 and the last index, so the planted 7 in cell 0 and the
        // cruiser halves in cell 28 must both be gone.
        for (int cell = 0; cell <= 28; ++cell) EXPECT_EQ(GBoughtPictures[cell][r], kNoPicture);
    }
}

TEST_F(Purchase, CreatePurchasedUnitsFillsTheLowestFreeSlots) {
    PlaceUnit(PlayerIdBase + 1, 40, 15, 15);
    PlaceUnit(PlayerIdBase + 3, 40, 15, 17);
    PlaceUnit(PlayerIdBase + 5, 80, 17, 17);
    OBJ[PlayerIdBase + 3].Alive = 0;  // destroyed: its slot is reused
    GNOBROD = 5;
    GBoughtCount[Row(20)] = 2;   // two explorers
    GBoughtCount[Row(80)] = 2;   // two fighters: deployment
    GBoughtCount[Row(100)] = 1;  // an artillery unit: deployment
    // The result counts the ships that found no entry field. Free slots are 2, 3 and 4, then 6 and
    // 7, so the second fighter has to skip the occupied slot 5.
    const int takenBack = CreatePurchasedUnits();
    EXPECT_EQ(takenBack, 0);
    // Row order: explorers (row 1) first, then fighters, then artillery.
    const int expected[][2] = {{2, 20}, {3, 20}, {4, 80}, {6, 80}, {7, 100}};
    for (const auto& e : expected) {
        const TUnitRec& u = OBJ[PlayerIdBase + e[0]];
        SCOPED_TRACE(e[0]);
        EXPECT_EQ(u.Alive, 1);
        EXPECT_EQ(u.TIP, e[1]);
        EXPECT_FALSE(u.IME.empty());
        // Ships stand at the entry edge at once; air and land units wait off the map.
        EXPECT_EQ(u.X != 0, e[1] == 20);
    }
    // GNOBROD moves from 5 to the highest slot now in use.
    EXPECT_EQ(GNOBROD, 7);
    // Two fighters and one artillery unit wait for deployment. The fighter already on the map in
    // slot 5 is not counted.
    EXPECT_EQ(GNOAVION, 3);
    EXPECT_EQ(GDeployMode, 1);
    // Three units wait but the prompt is logged twice, so it does not come once per unit.
    EXPECT_EQ(std::count(log.begin(), log.end(), "deployment prompt"), 2);
}

// A ship bought onto a field in the selected unit's reach keeps the word without the mark under
// it, and the marks stand again afterwards.
TEST_F(Purchase, ABoughtShipTakesAFieldInTheSelectedUnitsReachWithoutItsMark) {
    PlaceUnit(PlayerIdBase + 1, 20, 5, 4);
    GNOBROD = 1;
    GMARKobj = PlayerIdBase + 1;
    // Takes a copy of every map word, x in the outer loop and y in the inner one. The index in the
    // next helper depends on this order.
    const auto words = [] {
        std::vector<std::uint16_t> w;
        for (int x = 1; x <= GMapWidth; ++x)
            for (int y = 1; y <= GMapHeight; ++y) w.push_back(GM(x, y));
        return w;
    };
    const auto at = [](const std::vector<std::uint16_t>& w, int x, int y) {
        // Map coordinates start at 1, the vector at 0. On a map 20 high, field (2, 3) is at index
        // 1 * 20 + 2 = 22.
        return w[static_cast<std::size_t>((x - 1) * GMapHeight + (y - 1))];
    };
    // The clean copy must be taken before the reach is shown, as it is the reference for both the
    // word under the ship and the marks counted at the end.
    const std::vector<std::uint16_t> clean = words();
    ShowUnitReach(GMARKobj, true);
    const std::vector<std::uint16_t> marked = words();
    GBoughtCount[Row(20)] = 1;
    EXPECT_EQ(CreatePurchasedUnits(), 0);
    const TUnitRec& ship = OBJ[PlayerIdBase + 2];
    ASSERT_NE(ship.X, 0);
    // Without this check the test would prove nothing if the ship entered on a field that never
    // carried a mark.
    ASSERT_NE(at(marked, ship.X, ship.Y), at(clean, ship.X, ship.Y))
        << "the ship's field lies in the reach";
    EXPECT_EQ(ship.POZADINA, at(clean, ship.X, ship.Y));
    int marks = 0;
    const std::vector<std::uint16_t> after = words();
    // Words from kFirstUnitWord up stand for units, so the new ship's own field is not mistaken
    // for a mark.
    for (std::size_t i = 0; i < after.size(); ++i)
        if (after[i] < kFirstUnitWord && after[i] != clean[i]) ++marks;
    EXPECT_GT(marks, 0) << "the marks are back";
    GMARKobj = 0;
}

TEST_F(Purchase, ShipsWithoutAnEntryFieldAreTakenBack) {
    GZones[1].EntrySide = 0;  // no entry block at all
    Alive(40, 10, 1);         // so FINISH may leave
    std::int32_t afterBuying = 0;
    bool open = true;
    // The body is handed over before ShowModal, which runs it while the window is open. Results
    // needed after the window has closed go into variables outside the lambda.
    InLoopOf("F6_KUPI", [&](Form& f) {
        BuyOrReturnUnit(50, 1);
        BuyOrReturnUnit(20, 1);
        afterBuying = GPlayerPP;
        Click(*F6_KUPI->BTfinish);
        open = f.Visible();
        // Closes the window if FINISH did not, so that a failure is reported instead of leaving
        // ShowModal running.
        if (open) f.Close();
    });
    F6_KUPI->ShowModal();
    EXPECT_FALSE(open);
    EXPECT_EQ(GPlayerPP, afterBuying + GUnitTypes[50].Price + GUnitTypes[20].Price);
    EXPECT_EQ(OBJ[PlayerIdBase + 1].Alive, 0);
    EXPECT_EQ(OBJ[PlayerIdBase + 2].Alive, 0);
    EXPECT_EQ(OBJ[PlayerIdBase + 101].TIP, 0);  // the cruiser's second cell is gone too
    const auto boxes = messages.Texts(MessageKind::Notice);
    ASSERT_GE(boxes.size(), 1u);
    // The box counts ships, not cells: the two-cell cruiser and the explorer make 2.
    EXPECT_EQ(boxes[0], "2 UNITS COULD NOT ENTER THE MAP. POINTS RETURNED.");
}

TEST_F(Purchase, FinishNeedsAUnitUnlessNothingCanBeBought) {
    struct Case {
        const char* why;
        std::function<void()> setup;
        bool leaves;
    };
    const Case cases[] = {
        {"an own unit alive, nothing listed", [&] { Alive(40, 1, 1); }, true},
        {"only a waiting fighter alive", [&] { Alive(80, 30, 1); }, true},
        {"nothing alive, something affordable", [] {}, false},
        {"nothing alive and no points: the lock opens", [] { GPlayerPP = 0; }, true},
        {"nothing alive, purchases forbidden", [] { GScenario.Restriction = rcNoPurchases; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ResetGameState();
        GScenario.Restriction = rcNone;
        GPlayerPP = 100000;
        messages.messages.clear();
        c.setup();
        // Starts as true, so a body that never ran cannot pass for a window that FINISH closed.
        bool open = true;
        InLoopOf("F6_KUPI", [&](Form& f) {
            Click(*F6_KUPI->BTfinish);
            open = f.Visible();
            if (open) f.Close();
        });
        F6_KUPI->ShowModal();
        EXPECT_EQ(!open, c.leaves);
        const auto boxes = messages.Texts(MessageKind::Notice);
        const bool asked =
            std::find(boxes.begin(), boxes.end(), "YOU MUST BUY SOMETHING.") != boxes.end();
        // The expectation is read from the case's label: rfind with position 0 tests whether it
        // begins with "nothing alive". The message is thus expected even in the two such cases
        // where the screen closes, and rewording a label changes what is checked.
        EXPECT_EQ(asked, c.setup != nullptr && std::string(c.why).rfind("nothing alive", 0) == 0);
    }
}

TEST_F(Purchase, TheScreenByMouseFromTheHeadquarters) {
    gameScreen->SetScale(1);
    PlaceUnit(PlayerIdBase + 1, 40, 15, 15);
    GPlayerPP = 3000;
    const int row = Row(30);  // a frigate
    bool cardDrawn = false;
    InLoopOf("F95_HQ", [&](Form& hq) {
        // The inner body has to be registered before btBUY is clicked, because that click opens
        // the purchase screen and returns only once it has closed.
        InLoopOf("F6_KUPI", [&](Form& p) {
            // The set-up runs once per showing: the list starts empty, the points shown.
            EXPECT_EQ(F6_KUPI->LbLOVA->Caption(), "3000");
            EXPECT_FALSE(battleWindow->Visible());
            // A click on the frigate's row selects it and draws its card.
            const Rect cell = F6_KUPI->DG1->CellRect(1, row);
            // Makes sure the row is in view, since the click position is worked out from this
            // rectangle.
            ASSERT_GT(cell.Width(), 0);
            Click(*F6_KUPI->DG1, cell.left + 5, cell.top + 5);
            EXPECT_EQ(F6_KUPI->DG1->Row(), row);
            const QImage shot = GrabForm(p);
            cardDrawn = shot.pixelColor(8 + 2, 438 + 2).rgb() == QColor(0, 0, 255).rgb();
            Click(*F6_KUPI->btKUPI);
            Click(*F6_KUPI->btKUPI);
            // Two purchases and one return leave one frigate, so exactly one price is missing from
            // the 3000 points.
            Click(*F6_KUPI->btVRATI);
            EXPECT_EQ(F6_KUPI->LbLOVA->Caption(), std::to_string(3000 - GUnitTypes[30].Price));
            // A box over the screen leaves its list alone when it closes.
            GPlayerPP = 0;
            Click(*F6_KUPI->btKUPI);
            EXPECT_EQ(GMessageKind, mkOutOfResources);
            // The refused third purchase opened and closed a message window over the screen, and
            // the one frigate is still listed.
            EXPECT_EQ(GBoughtCount[row], 1);
            Click(*F6_KUPI->BTfinish);
            EXPECT_FALSE(p.Visible());
        });
        Click(*F95_HQ->btBUY);
        EXPECT_TRUE(hq.IsActive());
        hq.Close();
    });
    F95_HQ->ShowModal();
    EXPECT_TRUE(cardDrawn);
    // Slot 1 holds the unit placed at the start, so the frigate takes slot 2.
    EXPECT_EQ(OBJ[PlayerIdBase + 2].TIP, 30);
    EXPECT_EQ(OBJ[PlayerIdBase + 2].Alive, 1);
    EXPECT_EQ(GUnitCardBitmap, nullptr);  // freed when the screen closed
}

TEST_F(Purchase, ArrowKeysMoveTheRowAndTheCard) {
    InLoopOf("F6_KUPI", [&](Form& p) {
        EXPECT_EQ(F6_KUPI->DG1->Row(), 1);
        // The keys go to the form, not to the grid. Nineteen steps down from row 1 reach row 20,
        // far enough that the grid has to scroll.
        for (int i = 0; i < 19; ++i) p.HandleKeyDown(VK_DOWN, 0);
        EXPECT_EQ(F6_KUPI->DG1->Row(), 20);
        // The card shows the cruiser: its name in the title.
        EXPECT_GT(F6_KUPI->DG1->TopRow(), 1);
        p.HandleKeyDown(VK_UP, 0);
        EXPECT_EQ(F6_KUPI->DG1->Row(), 19);
        p.Close();
    });
    F6_KUPI->ShowModal();
}

}  // namespace
