// Test support: a message handler of its own that knows the given message types and counts every
// character of the player's house (all characters without one) as of interest, and the types of the
// messages the in-game view was shown since the last look.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "source/messagehandler/gamemessage.h"
#include "source/messagehandler/messagehandler.h"
#include "source/messagehandler/messagetype.h"
#include "tests/support/gameworld.h"
#include "tests/support/textparser.h"

class CMessageCapture
{
public:
    CMessageCapture(CTestGameWorld& world, std::initializer_list<const char*> types) : m_World(world)
    {
        CMessageHandler::SetInstance(new CMessageHandler);
        CMessageHandler::Instance().CreateNullMessageType();
        std::string text;
        for (const char* type : types)
            text += std::string(type) + " = { }\n";
        CMessageHandler::Instance().ReadMessageTypes(TextParser(text), false);
        CMessageHandler::Instance().m_Dynasty = 2;
        world.State().SetInGame(true);
    }
    CMessageCapture(const CMessageCapture&) = delete;
    CMessageCapture& operator=(const CMessageCapture&) = delete;
    ~CMessageCapture() { CMessageHandler::SetInstance(nullptr); }

    // The types shown since the last call, in order.
    std::vector<std::string> Take()
    {
        CMessageHandler::Instance().Update();
        const auto& shown = m_World.m_View.GetMessages();
        std::vector<std::string> types;
        for (size_t index = m_Seen; index < shown.size(); ++index)
            types.push_back(shown[index]->GetType().GetName());
        m_Seen = shown.size();
        return types;
    }

    // The texts (the type's "_LOG" text with the variables) shown since the last call, in order.
    std::vector<std::string> TakeTexts()
    {
        CMessageHandler::Instance().Update();
        const auto& shown = m_World.m_View.GetMessages();
        std::vector<std::string> texts;
        for (size_t index = m_Seen; index < shown.size(); ++index)
            texts.push_back(shown[index]->GetText().c_str());
        m_Seen = shown.size();
        return texts;
    }

private:
    CTestGameWorld& m_World;
    size_t m_Seen = 0;
};
