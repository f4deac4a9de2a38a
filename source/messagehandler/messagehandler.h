// CMessageHandler: the one owner of the message types, the player's interest settings and the two queues
// through which code on any thread tells the local player what happened. The main thread drains the
// queues every frame into the in-game view.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "korvathlib/base/cstring.h"
#include "korvathlib/base/namehashtable.h"
#include "source/messagehandler/messagetype.h"
#include "source/messagehandler/messagevariables.h"

class CCharacter;
class CGameMessage;
class CLocalizationScopeContext;
class CParser;
class CPersistentId;

class CMessageHandler
{
public:
    static constexpr const char* ShippedFile = "interface/messagetypes.txt";
    static constexpr const char* CustomFile = "interface/messagetypes_custom.txt";

    // The program's handler, created on first use (from any thread).
    static CMessageHandler& Instance();
    // Installs the handler (null: none) and deletes a different earlier one.
    static void SetInstance(CMessageHandler* handler);

    CMessageHandler();
    CMessageHandler(const CMessageHandler&) = delete;
    CMessageHandler& operator=(const CMessageHandler&) = delete;
    ~CMessageHandler();

    // The start-up load: the default type, the user's file when there is one, then the shipped file.
    void LoadMessageTypes();
    // The invalid type that unknown names get; made once.
    void CreateNullMessageType();
    // Reads one file and deletes the parser. The user's file must begin with the checksum of the shipped
    // file as it is now, or it is deleted and ignored. A type read again keeps its levels and flags and
    // takes the category, option and show_in_settings of the later file; the first MESSAGE_INTEREST
    // block read wins. A file with an error stops at the type that has it.
    void ReadMessageTypes(std::unique_ptr<CParser> parser, bool custom);
    // Writes the user's file: the checksum, MESSAGE_INTEREST and every type in list order. A failed write
    // leaves the earlier file whole.
    void SaveSettings();
    // Forgets the interest values and the types and reads the parser (the shipped file) again.
    void ResetToDefaults(std::unique_ptr<CParser> parser);
    // Never null: the default type, after the line "Failed to find message type: ", for an unknown name.
    CMessageType* GetMessageType(const CString& name);
    CMessageType* FindMessageType(const CString& name) const;
    // The types in the order they were first added.
    std::vector<CMessageType*> GetMessageTypes() const;
    // The sounds a death message picks from: child, male and female, each peaceful then violent.
    void RegisterDeathSounds();
    const std::vector<int32_t>& GetDeathSounds(int32_t list) const { return m_DeathSounds[size_t(list)]; }

    // Posts a message of the type about the characters to the local player, when it concerns him: to
    // the window queue when a recipient is of interest (or force), else to the log queue when the type is
    // logged and a recipient is an independent ruler. An action code other than 0 makes it a message
    // with an action. Null recipients are left out. Any thread.
    void PostMessage(const CString& typeName, const CMessageVariables& variables,
                     std::span<CCharacter* const> recipients, CCharacter* main, CCharacter* second, CCharacter* third,
                     int32_t action, const CPersistentId* object, bool force = false,
                     const CLocalizationScopeContext* scope = nullptr, int32_t sound = -1);
    void PostCharacterMessage(const CString& typeName, const CMessageVariables& variables, CCharacter* recipient,
                              CCharacter* main, CCharacter* second, CCharacter* third, int32_t action,
                              const CPersistentId* object);
    // Whether a message of the type about the character would reach the player, so a caller can skip
    // expensive preparation.
    bool WouldReachLocalPlayer(const CString& typeName, CCharacter* character);
    // force, or a valid recipient of message interest.
    bool IsAnyOfInterest(std::span<CCharacter* const> characters, bool force) const;
    // Main thread, every frame: the window queue to the in-game view (with sounds), then the log queue to
    // its message log.
    void Update();

    // Messages are accepted only while set: the in-game view sets it, the front end clears it.
    bool IsAccepting() const { return m_Accepting.load(std::memory_order_relaxed); }
    void SetAccepting(bool accepting) { m_Accepting.store(accepting, std::memory_order_relaxed); }

    // The MESSAGE_INTEREST settings, each 0, 1 or 2 (other values switch their rule off).
    int32_t m_Vassals = 0;
    int32_t m_Dynasty = 0;
    int32_t m_IndependentRulers = 0;
    int32_t m_Liege = 0;

private:
    struct SQueues;

    std::unique_ptr<CGameMessage> CreateMessage(CMessageType& type, const CMessageVariables& variables,
                                                CCharacter* main, CCharacter* second, CCharacter* third, int32_t action,
                                                const CPersistentId* object) const;
    void ReadInterest(CParser& parser);
    void ClearTypes();

    std::vector<std::unique_ptr<CMessageType>> m_Types;
    NameHashTable<CMessageType> m_Table{511};
    // Types forgotten by a reset; messages still shown may point at them.
    std::vector<std::unique_ptr<CMessageType>> m_RetiredTypes;
    std::unique_ptr<CMessageType> m_NullType;
    std::atomic<bool> m_Accepting{true};
    bool m_InterestRead = false;
    std::unique_ptr<SQueues> m_Queues;
    std::vector<int32_t> m_DeathSounds[6];
};
