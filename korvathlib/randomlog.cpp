// CRandomLog: the one random log of the process.
#include "korvathlib/randomlog.h"

CRandomLog& CRandomLog::Instance()
{
    static CRandomLog log;
    return log;
}
