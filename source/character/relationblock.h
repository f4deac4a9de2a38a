// The relation block of saves: for every living character its opinion records (rel_<id>) and the
// relation records whose first party it is (diplo_<id>), and the reader of both kinds of entry.
#pragma once

#include <vector>

#include "korvathlib/persistent/persistent.h"

class CCharacter;
class CParser;
class CScriptWriter;

// What the world state writes inside its `relation` block, in the order of the characters.
void WriteCharacterRelations(CScriptWriter& writer, const std::vector<CCharacter*>& characters);

// Reads the statements of a `relation` block up to its closing brace: rel_<id> and diplo_<id> entries.
// An entry whose characters are missing, invalid or the same is read and dropped; any other key is
// reported and skipped.
class CCharacterRelationsReader : public CPersistent
{
public:
    int32_t ReadMember(CParser& parser, int32_t key) override;
};
