// CPersistentFactory: the base creates nothing and reports the key it was asked for.
#include "korvathlib/persistent/persistentfactory.h"

#include "korvathlib/parser/parser.h"

CPersistentFactory::~CPersistentFactory() = default;

CPersistent* CPersistentFactory::Create(CParser& parser)
{
    parser.ReportUnexpected();
    return nullptr;
}

CPersistent* CPersistentFactory::Create(CParser& parser, int32_t)
{
    parser.ReportUnexpected();
    return nullptr;
}
