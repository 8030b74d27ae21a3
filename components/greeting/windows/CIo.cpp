/*
 * Opens the shared greeting window through frmIo and passes it the source of the date.
 */
#include "components/greeting/windows/CIo.h"

#include "components/greeting/windows/frmIo.h"

CIo::CIo(std::function<QDate()> oggi) : m_oggi(std::move(oggi))
{
    if (frmIo* finestra = frmIo::Caricata())
        finestra->close();
}

void CIo::ShowIo()
{
    frmIo::Carica(m_oggi)->show();
}
