// CharacterActionDatabase: loading the job actions and finding them by key.
#include "source/character_action/characteractiondatabase.h"

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/textlexer.h"
#include "korvathlib/parser/parser.h"
#include "qvn_core/exception.h"
#include "source/character_action/characteraction.h"
#include "source/directorysettings/contentfolder.h"
#include "source/directorysettings/directorysettings.h"
#include "source/main/gamelogchannel.h"

int32_t CharacterActionDatabase::s_SelectedAction = 0;
uint32_t CharacterActionDatabase::s_ActionCounter = 0;

CharacterActionDatabase& CharacterActionDatabase::AccessInstance()
{
    static CharacterActionDatabase database;
    return database;
}

CharacterActionDatabase::CharacterActionDatabase()
{
    Clear();
}

CharacterActionDatabase::~CharacterActionDatabase() = default;

void CharacterActionDatabase::Clear()
{
    m_Table.Clear();
    m_Actions.clear();
    // The null action is a copy of the shared one, so a look-up never answers a pointer the list does not own.
    m_Actions.push_back(std::make_unique<CCharacterAction>("NO_TITLE", 0));
    m_Table.Insert(m_Actions.front().get());
}

void CharacterActionDatabase::LoadActions()
{
    Clear();
    std::vector<CString> files;
    ListDirectoryFiles(files, FOLDER_COMMON_JOB_ACTIONS, ".txt");
    for (const CString& file : files) {
        try {
            CParser parser(new CTextLexer(file), "UNNAMED_SESSION", true);
            ReadActions(parser);
        } catch (const CFileException& exception) {
            LOG_LINE(LOG_KORVATH_ERROR) << "Could not read " << file << ": " << exception.GetMessage() << std::endl;
        }
    }
    for (size_t i = 0; i < m_Actions.size(); ++i) {
        LOG_LINE(LOG_SETUP) << "Job Action #" << i << " tag = " << m_Actions[i]->GetKey()
                            << " name = " << m_Actions[i]->GetLocalizedName() << std::endl;
    }
}

void CharacterActionDatabase::ReadActions(CParser& parser)
{
    while (parser.ReadStatement()) {
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed("Expected format is \"key={\"");
            continue;
        }
        auto action = std::make_unique<CCharacterAction>(parser.GetTokenText(), int32_t(m_Actions.size()));
        action->Read(parser);
        m_Table.Insert(action.get());
        m_Actions.push_back(std::move(action));
    }
}

const CCharacterAction& CharacterActionDatabase::Find(const CString& key) const
{
    const CCharacterAction* found = key.empty() ? nullptr : m_Table.Find(key);
    return found != nullptr && found->IsValid() ? *found : GetNullCharacterAction();
}

const CCharacterAction& CharacterActionDatabase::GetByIndex(int32_t index) const
{
    return index > 0 && size_t(index) < m_Actions.size() ? *m_Actions[size_t(index)] : GetNullCharacterAction();
}
