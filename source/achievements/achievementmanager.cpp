// CAchievementManager: the program's manager and the achievements file.
#include "source/achievements/achievementmanager.h"

#include "korvathlib/base/instanceholder.h"
#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/lexer.h"
#include "korvathlib/parser/parser.h"
#include "source/achievements/achievementdefinition.h"
#include "source/main/gamelogchannel.h"

namespace {
CInstanceHolder<CAchievementManager> AchievementManagerHolder;
}  // namespace

CAchievementManager& CAchievementManager::Instance()
{
    return AchievementManagerHolder.GetOrCreate([] { return new CAchievementManager; });
}

CAchievementManager::CAchievementManager() = default;

CAchievementManager::~CAchievementManager() = default;

void CAchievementManager::Read(CParser& parser)
{
    m_Definitions.clear();
    while (parser.GetLexer().Peek().GetKind() != TOKEN_END) {
        parser.ReadAssignment();
        const CString name = parser.GetTokenText();
        if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
            parser.ReportMalformed();
        } else {
            m_Names.push_back(name);
            auto definition = std::make_unique<CAchievementDefinition>(name);
            definition->Read(parser);
            m_Definitions.push_back(std::move(definition));
            if (m_Definitions.back()->GetId() == -1)
                m_Definitions.back()->SetId(int16_t(m_Definitions.size()));
        }
        // The parser's error flag stays set: every achievement after the first error says so.
        if (parser.HasReportedError()) {
            LOG_LINE(LOG_ERROR) << "Achievement read error " << parser.GetErrorText() << std::endl;
            parser.ClearErrors();
        }
    }
}

void CAchievementManager::Clear()
{
    m_Definitions.clear();
    m_Names.clear();
}
