// Fuzz support for the history readers: the small world they replay into, made once per process (the
// world state and a kingdom over a county over a barony: k_fuzz, c_fuzz, b_fuzz), and the replay itself.
#pragma once

#include "korvathlib/date.h"
#include "korvathlib/id/persistentidobject.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/title/landedtitle.h"
#include "source/title/titledatabase.h"
#include "source/title/titletypes.h"

inline void SetUpHistoryFuzzWorld()
{
    static const bool done = [] {
        InitIdSystem(0, 0);
        CCurrentGameState::Create().Init();
        CTitleDatabase& titles = CTitleDatabase::Instance();
        CLandedTitle& kingdom = titles.CreateLandedTitle("k_fuzz", TITLE_TIER_KINGDOM, false, nullptr);
        CLandedTitle& county = titles.CreateLandedTitle("c_fuzz", TITLE_TIER_COUNTY, false, nullptr);
        county.SetDeJureLiege(&kingdom, true);
        titles.CreateLandedTitle("b_fuzz", TITLE_TIER_BARONY, false, nullptr).SetDeJureLiege(&county, true);
        return true;
    }();
    (void)done;
}

// The history read so far, ordered and replayed through both passes of the set-up up to 1100.1.1, which
// it returns; dated sets the world's date to it between the passes.
inline CDate ReplayFuzzHistory(bool dated = false)
{
    CHistory& history = CHistory::AccessInstance();
    history.FlattenEntries();
    history.SortEntries();
    CDate later = Date_1_1_1;
    later.Parse("1100.1.1");
    history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    if (dated)
        CCurrentGameState::AccessInstance()->SetDate(later);
    history.ExecuteHistory(Date_2_1_1, later);
    return later;
}
