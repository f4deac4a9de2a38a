// Test support: the sample world's databases loaded and its history replayed to a start date, the way a
// new campaign sets up (the history in two steps, the world's date set between them). The content must
// be mounted and the world state created.
#pragma once

#include "source/character/character.h"
#include "source/character_manager/charactermanager.h"
#include "source/culture/culturedatabase.h"
#include "source/dynasty/dynastydatabase.h"
#include "source/gamestate/currentgamestate.h"
#include "source/gamestate/history.h"
#include "source/map/map.h"
#include "source/religion/religiondatabase.h"
#include "source/title/titledatabase.h"
#include "source/trait/traitdatabase.h"

inline void ReplaySampleWorld(CCurrentGameState& state, CDate start)
{
    CMap::Instance().Load(nullptr);
    ReligionDatabase::Instance().Load();
    CTitleDatabase::Instance().LoadLandedTitles();
    CTitleDatabase::Instance().LoadMinorTitles();
    CTitleDatabase::Instance().LoadJobTitles();
    CCultureDatabase::Instance().Load();
    CDynastyDatabase::Instance().LoadDynasties();
    CTraitDatabase::Instance().Load();
    CHistory& history = CHistory::AccessInstance();
    history.LoadHistory();
    history.ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);
    state.SetDate(start);
    history.ExecuteHistory(Date_2_1_1, start);
    for (CCharacter* character : state.GetCharacterManager().GetCharacters())
        character->TakeOwnCourtIfLanded();
}
