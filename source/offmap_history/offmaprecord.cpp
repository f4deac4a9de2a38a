// COffmapRecord: its block.
#include "source/offmap_history/offmaprecord.h"

#include "korvathlib/parser/parser.h"

int32_t COffmapRecord::ReadMember(CParser& parser, int32_t)
{
    parser.SkipValue();
    return 0;
}
