// DiseaseOutbreaks: the program's disease state.
#include "source/disease/diseaseoutbreaks.h"

DiseaseOutbreaks& DiseaseOutbreaks::Instance()
{
    static DiseaseOutbreaks state;
    return state;
}

void DiseaseOutbreaks::Reset()
{
    m_NextOutbreakId = 0;
}
