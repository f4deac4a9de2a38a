// The command prototype table, keyed by command type, and the order factory over it.
#include "korvathlib/order/orderfactory.h"

#include <unordered_map>

#include "korvathlib/base/log/logline.h"
#include "korvathlib/lexer/tokenregistry.h"
#include "korvathlib/order/gamecommand.h"
#include "korvathlib/parser/parser.h"

namespace {

std::unordered_map<int32_t, std::unique_ptr<CGameCommand>>& CommandPrototypes()
{
    static std::unordered_map<int32_t, std::unique_ptr<CGameCommand>> prototypes;
    return prototypes;
}

}  // namespace

void RegisterCommandPrototype(std::unique_ptr<CGameCommand> prototype)
{
    const int32_t type = prototype->GetType();
    CommandPrototypes().insert_or_assign(type, std::move(prototype));
}

void ClearCommandPrototypes()
{
    CommandPrototypes().clear();
}

const CGameCommand* FindCommandPrototype(int32_t type)
{
    const auto found = CommandPrototypes().find(type);
    return found == CommandPrototypes().end() ? nullptr : found->second.get();
}

CGameCommand* CreateCommandFromKeyword(CParser& parser, int32_t keyword)
{
    if (const CGameCommand* prototype = FindCommandPrototype(keyword))
        return prototype->Clone(parser.GetSessionName());
    const CString text = keyword > 0 && keyword <= MAX_TOKEN_ID ? GetKeywordText(keyword) : CString();
    LOG_LINE(LOG_KERNEL_RELEASE) << "Couldn't find command " << text.c_str();
    return nullptr;
}

std::unique_ptr<CGameCommand> ReadCommand(CParser& parser)
{
    parser.ReadAssignment();
    if (parser.GetTokrhs().GetKind() != TOKEN_OPEN_BRACE) {
        parser.ReportMalformed();
        return nullptr;
    }
    std::unique_ptr<CGameCommand> command(CreateCommandFromKeyword(parser, parser.GetToklhs().GetKind()));
    if (!command) {
        parser.SkipValue();
        return nullptr;
    }
    command->Read(parser);
    return command;
}

CPersistent* COrderFactory::Create(CParser& parser, int32_t key)
{
    return CreateCommandFromKeyword(parser, key);
}
