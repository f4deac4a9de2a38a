#include "source/title/createdtitlerecord.h"

#include "korvathlib/parser/parser.h"
#include "korvathlib/parser/scriptwriter.h"
#include "source/title/landedtitle.h"

CCreatedTitleRecord::CCreatedTitleRecord(const CLandedTitle& /*title*/) {}

void CCreatedTitleRecord::WriteMembers(CScriptWriter& /*writer*/) const {}

int32_t CCreatedTitleRecord::ReadMember(CParser& parser, int32_t key)
{
    return CPersistent::ReadMember(parser, key);
}

CLandedTitle& CCreatedTitleRecord::CreateTitle() const
{
    return GetNullTitle();
}
