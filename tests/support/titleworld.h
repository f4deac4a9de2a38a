// Test support: the small history world with a running game around it: a session, an in-game view that
// keeps the messages it is shown, the local player, a message handler that knows TITLE_GAINED and the
// on-action lists of holder changes.
#pragma once

#include <memory>
#include <string>

#include "source/character/character.h"
#include "source/character/charactertypes.h"
#include "source/event/eventmanager.h"
#include "source/event/onaction.h"
#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagehandler.h"
#include "tests/support/dates.h"
#include "tests/support/gameworld.h"
#include "tests/support/historyworld.h"
#include "tests/support/textparser.h"

class CTitleWorldTest : public CHistoryWorldTest
{
protected:
    void TearDown() override
    {
        CMessageHandler::SetInstance(nullptr);
        OnAction::ResetFireCounts();
        CHistoryWorldTest::TearDown();
        m_World.reset();
    }

    // As Load, with the running game's world state in place of a bare one.
    void LoadRunning()
    {
        MountAll();
        m_Texts = std::make_unique<CInstalledTextDatabase>(
            "PROV1;Alpha;\nPROV2;Beta;\nPROV3;Gamma;\nPROV4;Sea;\nPROV5;River;\nPROV6;Delta;\nk_one;One;\n"
            "d_one;One;\nc_alpha;Alpha;\nc_beta;Beta;\nc_gamma;Gamma;\nc_delta;Delta;\nb_alpha_keep;Keep;\n"
            "b_alpha_market;Market;\nb_beta_keep;Keep;\nb_gamma_keep;Keep;\nb_delta_keep;Keep;\n");
        InitIdSystem(0, 1);
        CDirectorySettings::Create();
        m_World = std::make_unique<CTestGameWorld>();
        ResetSettlementTable();
        CMap::Instance().Load(nullptr);
        CTitleDatabase::Instance().LoadLandedTitles();
        CreateWonderTypeDatabase().Load();
        CTraitDatabase::Instance().Load();
        CCultureDatabase::Instance().Clear();
        CCultureDatabase::Instance().AddCulture("plainsfolk");
        ReligionDatabase::Instance().Load();
        CHistory::AccessInstance().LoadHistory();
        CHistory::AccessInstance().ExecuteHistory(Date_Minus1_1_1, Date_2_1_1);

        CMessageHandler::SetInstance(new CMessageHandler);
        CMessageHandler::Instance().CreateNullMessageType();
        CMessageHandler::Instance().ReadMessageTypes(TextParser("TITLE_GAINED = { }\n"), false);
        CEventManager::Instance().AccessOnActions().ReadEntries(
            *TextParser("on_new_holder = { }\non_new_holder_usurpation = { }\n"));
        OnAction::ResetFireCounts();
    }

    // The game runs with the character as the local player's.
    void Play(CCharacter& player)
    {
        m_World->Player().SetCharacter(player.GetPersistentId());
        State().SetInGame(true);
        State().SetCampaignStarted(true);
    }

    // The messages the view was shown since the last call.
    size_t TakeMessages()
    {
        CMessageHandler::Instance().Update();
        const size_t count = m_World->m_View.GetMessages().size() - m_SeenMessages;
        m_SeenMessages = m_World->m_View.GetMessages().size();
        return count;
    }

    static CCharacter& Character(uint32_t id) { return CCharacter::Find(CPersistentId(CHARACTER_ID_TYPE, id)); }

    std::unique_ptr<CTestGameWorld> m_World;
    size_t m_SeenMessages = 0;
};
