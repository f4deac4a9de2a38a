// CMessageHandler: the two message-type files, the interest settings, posting and the frame's draining.
#include "source/messagehandler/messagehandler.h"

#include <tbb/concurrent_queue.h>

#include <cstdio>
#include <mutex>

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/base/numberscan.h"
#include "korvathlib/lexer/keywords.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "korvathlib/session/session.h"
#include "korvathlib/sound/soundsystem.h"
#include "korvathlib/version.h"
#include "qvn_core/exception.h"
#include "qvn_core/virtualfilesystem.h"
#include "source/character/character.h"
#include "source/gamestate/currentgamestate.h"
#include "source/main/gamelogchannel.h"
#include "source/messagehandler/gamemessage.h"
#include "source/orvelidler/orvelidler.h"

namespace {

constexpr int32_t KEYWORD_CHECKSUM = KW_checksum;
constexpr int32_t KEYWORD_VASSALS = KW_vassals;
constexpr int32_t KEYWORD_DYNASTY = KW_dynasty;
constexpr int32_t KEYWORD_INDEPENDENT_RULERS = KW_independent_rulers;
constexpr int32_t KEYWORD_LIEGE = KW_liege;
constexpr const char* InterestKey = "MESSAGE_INTEREST";

CInstanceHolder<CMessageHandler> MessageHandlerHolder;

std::mutex& MessageHandlerLock()
{
    static std::mutex lock;
    return lock;
}

// The MESSAGE_INTEREST block as the handler reads and writes it.
class CInterestBlock : public CPersistent
{
public:
    CInterestBlock(CMessageHandler& handler, bool take) : m_Handler(handler), m_Take(take) {}

    void WriteMembers(CScriptWriter& writer) const override
    {
        writer.WriteInt(KEYWORD_VASSALS, m_Handler.m_Vassals);
        writer.WriteInt(KEYWORD_DYNASTY, m_Handler.m_Dynasty);
        writer.WriteInt(KEYWORD_INDEPENDENT_RULERS, m_Handler.m_IndependentRulers);
        writer.WriteInt(KEYWORD_LIEGE, m_Handler.m_Liege);
    }
    // The four keys as integers (a text that is no number gives 0); other keys are ignored.
    int32_t ReadMember(CParser& parser, int32_t key) override
    {
        int32_t* setting = key == KEYWORD_VASSALS              ? &m_Handler.m_Vassals
                           : key == KEYWORD_DYNASTY            ? &m_Handler.m_Dynasty
                           : key == KEYWORD_INDEPENDENT_RULERS ? &m_Handler.m_IndependentRulers
                           : key == KEYWORD_LIEGE              ? &m_Handler.m_Liege
                                                               : nullptr;
        if (setting != nullptr && m_Take) {
            int32_t value = 0;
            *setting = ScanInt(parser.GetTokrhs().GetText(), value) ? value : 0;
        }
        return parser.SkipValue();
    }

private:
    CMessageHandler& m_Handler;
    bool m_Take;
};

// Whether the character is its own liege.
bool IsIndependent(const CCharacter& character)
{
    return &character.GetLiege() == &character;
}

}  // namespace

struct CMessageHandler::SQueues
{
    tbb::concurrent_queue<CGameMessage*> window;
    tbb::concurrent_queue<CGameMessage*> log;

    ~SQueues()
    {
        CGameMessage* message = nullptr;
        while (window.try_pop(message))
            delete message;
        while (log.try_pop(message))
            delete message;
    }
};

CMessageHandler& CMessageHandler::Instance()
{
    std::lock_guard<std::mutex> guard(MessageHandlerLock());
    return MessageHandlerHolder.GetOrCreate([] { return new CMessageHandler; });
}

void CMessageHandler::SetInstance(CMessageHandler* handler)
{
    std::lock_guard<std::mutex> guard(MessageHandlerLock());
    MessageHandlerHolder.Install(handler);
}

CMessageHandler::CMessageHandler() : m_Queues(std::make_unique<SQueues>())
{
}

CMessageHandler::~CMessageHandler() = default;

void CMessageHandler::CreateNullMessageType()
{
    if (m_NullType != nullptr)
        return;
    m_NullType = std::make_unique<CMessageType>("NULL_MESSAGE");
    m_NullType->m_Valid = false;
}

void CMessageHandler::LoadMessageTypes()
{
    CreateNullMessageType();
    const CString custom = CVirtualFileSystem::GetUserSubFolder() + CustomFile;
    for (const auto& [path, isCustom] : {std::pair<CString, bool>{custom, true}, {CString(ShippedFile), false}}) {
        if (!CVirtualFileSystem::Exists(path))
            continue;
        try {
            ReadMessageTypes(std::make_unique<CParser>(new CTextLexer(path), "UNNAMED_SESSION", true), isCustom);
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_ERROR) << "Could not read " << path << ": " << exception.GetMessage();
        }
    }
}

void CMessageHandler::ReadMessageTypes(std::unique_ptr<CParser> parser, bool custom)
{
    if (custom) {
        parser->ReadAssignment();
        int32_t checksum = 0;
        const bool matches = parser->GetToklhs().GetKind() == KEYWORD_CHECKSUM &&
                             ScanInt(parser->GetTokrhs().GetText(), checksum) && checksum == ChecksumFile(ShippedFile);
        if (!matches) {
            // Written against another shipped file: its settings no longer fit, the shipped ones apply.
            parser.reset();
            DeleteUserFile(CustomFile);
            return;
        }
    }
    for (;;) {
        if (parser->GetLexer().Peek().GetKind() == TOKEN_END)
            return;
        parser->ReadAssignment();
        const CString key = parser->GetTokenText();
        if (key == InterestKey) {
            ReadInterest(*parser);
            continue;
        }
        auto type = std::make_unique<CMessageType>(key);
        if (parser->GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
            type->Read(*parser);
        else
            parser->ReportMalformed();
        if (parser->HasReportedError()) {
            LOG_LINE(LOG_ERROR) << "Failed to read message types";
            return;
        }
        if (CMessageType* existing = FindMessageType(key)) {
            existing->m_Category = type->m_Category;
            existing->m_Option = type->m_Option;
            existing->m_ShowInSettings = type->m_ShowInSettings;
            continue;
        }
        m_Table.Insert(type.get());
        m_Types.push_back(std::move(type));
    }
}

void CMessageHandler::ReadInterest(CParser& parser)
{
    CInterestBlock block(*this, !m_InterestRead);
    if (parser.GetTokrhs().GetKind() == TOKEN_OPEN_BRACE)
        block.Read(parser);
    m_InterestRead = true;
}

void CMessageHandler::SaveSettings()
{
    const CString temporary = CString(CustomFile) + ".tmp";
    try {
        {
            CVFSFile file(temporary, FILE_MODE_TEXT, true);
            CScriptWriter writer(&file, false);
            writer.WriteInt(KEYWORD_CHECKSUM, ChecksumFile(ShippedFile));
            writer.WriteObject(InterestKey, CInterestBlock(*this, false));
            for (const std::unique_ptr<CMessageType>& type : m_Types)
                writer.WriteObject(type->GetName(), *type);
        }
        CVirtualFileSystem::RenameUserFile(temporary, CustomFile);
    } catch (const CFileException& exception) {
        LOG_LINE(LOG_ERROR) << "Could not save " << CustomFile << ": " << exception.GetMessage();
        DeleteUserFile(temporary);
    }
}

void CMessageHandler::ClearTypes()
{
    m_Table.Clear();
    for (std::unique_ptr<CMessageType>& type : m_Types)
        m_RetiredTypes.push_back(std::move(type));
    m_Types.clear();
}

void CMessageHandler::ResetToDefaults(std::unique_ptr<CParser> parser)
{
    m_InterestRead = false;
    m_Vassals = 0;
    m_Dynasty = 0;
    m_IndependentRulers = 0;
    m_Liege = 0;
    ClearTypes();
    ReadMessageTypes(std::move(parser), false);
}

CMessageType* CMessageHandler::FindMessageType(const CString& name) const
{
    return m_Table.Find(name);
}

CMessageType* CMessageHandler::GetMessageType(const CString& name)
{
    if (CMessageType* type = FindMessageType(name))
        return type;
    LOG_LINE(LOG_ERROR) << "Failed to find message type: " << name;
    if (m_NullType == nullptr) {
        std::lock_guard<std::mutex> guard(MessageHandlerLock());
        CreateNullMessageType();
    }
    return m_NullType.get();
}

std::vector<CMessageType*> CMessageHandler::GetMessageTypes() const
{
    std::vector<CMessageType*> types;
    types.reserve(m_Types.size());
    for (const std::unique_ptr<CMessageType>& type : m_Types)
        types.push_back(type.get());
    return types;
}

void CMessageHandler::RegisterDeathSounds()
{
    struct SList
    {
        const char* stem;
        int32_t count;
    };
    // Child, male, female; each peaceful, then violent.
    const SList lists[6] = {{"child_peaceful_death_", 3}, {"child_violent_death_", 3},   {"male_peaceful_death_", 5},
                            {"male_violent_death_", 5},   {"female_peaceful_death_", 4}, {"female_violent_death_", 4}};
    for (int32_t list = 0; list < 6; ++list) {
        m_DeathSounds[list].clear();
        for (int32_t i = 1; i <= lists[list].count; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, "%s%02d", lists[list].stem, i);
            const int32_t id = CSoundSystem::FindSoundId(name, false);
            if (id >= 0)
                m_DeathSounds[list].push_back(id);
        }
    }
}

bool CMessageHandler::IsAnyOfInterest(std::span<CCharacter* const> characters, bool force) const
{
    if (force)
        return true;
    for (CCharacter* character : characters) {
        if (character != nullptr && character->IsValid() && character->IsOfMessageInterest())
            return true;
    }
    return false;
}

std::unique_ptr<CGameMessage> CMessageHandler::CreateMessage(CMessageType& type, const CMessageVariables& variables,
                                                             CCharacter* main, CCharacter* second, CCharacter* third,
                                                             int32_t action, const CPersistentId* object) const
{
    if (action != 0)
        return std::make_unique<CActionMessage>(type, variables, main, second, third, object, action);
    return std::make_unique<CGameMessage>(type, variables, main, second, third, object);
}

void CMessageHandler::PostMessage(const CString& typeName, const CMessageVariables& variables,
                                  std::span<CCharacter* const> recipients, CCharacter* main, CCharacter* second,
                                  CCharacter* third, int32_t action, const CPersistentId* object, bool force,
                                  const CLocalizationScopeContext* scope, int32_t sound)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || !state->IsInGame())
        return;
    CMessageType* type = GetMessageType(typeName);
    if (!type->IsValid() || type->IsOff())
        return;
    if (state->GetInterface() == nullptr || !IsAccepting() || !state->IsLocalPlayerPlaying())
        return;
    if (IsAnyOfInterest(recipients, force)) {
        std::unique_ptr<CGameMessage> message = CreateMessage(*type, variables, main, second, third, action, object);
        for (CCharacter* recipient : recipients)
            message->AddRecipient(recipient);
        message->BuildTexts(scope);
        message->SetSound(sound);
        m_Queues->window.push(message.release());
        return;
    }
    if (!type->m_MessageLog)
        return;
    bool toRuler = false;
    for (CCharacter* recipient : recipients)
        toRuler |= recipient != nullptr && recipient->IsValid() && IsIndependent(*recipient);
    if (!toRuler)
        return;
    std::unique_ptr<CGameMessage> message = CreateMessage(*type, variables, main, second, third, action, object);
    message->BuildTexts(scope);
    m_Queues->log.push(message.release());
}

void CMessageHandler::PostCharacterMessage(const CString& typeName, const CMessageVariables& variables,
                                           CCharacter* recipient, CCharacter* main, CCharacter* second,
                                           CCharacter* third, int32_t action, const CPersistentId* object)
{
    CCharacter* const recipients[] = {recipient};
    PostMessage(typeName, variables, recipients, main, second, third, action, object);
}

bool CMessageHandler::WouldReachLocalPlayer(const CString& typeName, CCharacter* character)
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    if (state == nullptr || state->GetInterface() == nullptr || !IsAccepting() || !state->IsLocalPlayerPlaying())
        return false;
    const CMessageType* type = GetMessageType(typeName);
    if (type->IsOff())
        return false;
    CCharacter* const characters[] = {character};
    return IsAnyOfInterest(characters, false);
}

void CMessageHandler::Update()
{
    CCurrentGameState* state = CCurrentGameState::AccessInstance();
    COrvelIdler* view = state != nullptr ? state->GetInterface() : nullptr;
    CGameMessage* taken = nullptr;
    while (m_Queues->window.try_pop(taken)) {
        std::unique_ptr<CGameMessage> message(taken);
        LOG_LINE(LOG_GAME) << message->GetText();
        if (view == nullptr)
            continue;
        bool pause = false;
        const int32_t level = message->GetDisplayLevel(&pause);
        const int32_t sound = message->GetSound();
        const CString& typeSound = message->GetType().m_Sound;
        if (!view->AddMessage(std::move(message)))
            continue;
        if (sound != -2 && (sound >= 0 || !typeSound.empty()) &&
            (level == MESSAGE_LEVEL_POPUP || level == MESSAGE_LEVEL_HIGH)) {
            const int32_t id = sound >= 0 ? sound : CSoundSystem::FindSoundId(typeSound, false);
            if (id >= 0)
                GetSoundSystem().PlayIfNotPlaying(id);
        }
    }
    while (m_Queues->log.try_pop(taken)) {
        std::unique_ptr<CGameMessage> message(taken);
        if (view != nullptr)
            view->AddMessageLogLine(*message);
    }
}
