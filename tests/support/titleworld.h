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
        LoadTextsAndIds();
        m_World = std::make_unique<CTestGameWorld>();
        LoadDatabases();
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

    std::unique_ptr<CTestGameWorld> m_World;
    size_t m_SeenMessages = 0;
};
