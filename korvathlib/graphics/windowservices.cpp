// CWindowServices: the program-wide instance.
#include "korvathlib/graphics/windowservices.h"

CWindowServices& CWindowServices::Instance()
{
    static CWindowServices services;
    return services;
}
