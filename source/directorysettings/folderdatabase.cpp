// CPendingScriptEntry and CPendingTokenEntry: passing over the keys of an entry.
#include "source/directorysettings/folderdatabase.h"

#include "korvathlib/parser/parser.h"

int32_t CPendingScriptEntry::ReadMember(CParser& parser, int32_t)
{
    parser.SkipValue();
    return 0;
}

int32_t CPendingTokenEntry::ReadMember(CParser& parser, int32_t)
{
    parser.SkipValue();
    return 0;
}
