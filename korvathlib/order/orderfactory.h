// The command prototype table and the order factory that turns a command keyword read from a stream into
// a fresh command of the right class.
#pragma once

#include <cstdint>
#include <memory>

#include "korvathlib/persistent/persistentfactory.h"

class CGameCommand;
class CParser;

// Enters one prototype under its type; the table owns it. A later prototype of the same type replaces
// the earlier one. Filled on the main thread before commands are decoded, only read afterwards.
void RegisterCommandPrototype(std::unique_ptr<CGameCommand> prototype);
// Empties the table and deletes the prototypes.
void ClearCommandPrototypes();
// The prototype registered for a type, or null.
const CGameCommand* FindCommandPrototype(int32_t type);

// A clone of the prototype of the keyword, carrying the parser's source name as its sender name; the
// caller owns it and lets it read its block. Without a prototype: "Couldn't find command " and the
// keyword's text on the Kernel Release channel, and null.
CGameCommand* CreateCommandFromKeyword(CParser& parser, int32_t keyword);

// Reads the next statement as a command: its keyword, then its block. Null (with the value skipped)
// when the keyword names no command or the value is no block.
std::unique_ptr<CGameCommand> ReadCommand(CParser& parser);

class COrderFactory : public CPersistentFactory
{
public:
    using CPersistentFactory::Create;
    CPersistent* Create(CParser& parser, int32_t key) override;
};
