#include "components/ftpclient/CicloFtp.h"

#include "common/LogTipiEventi.h"
#include "components/ftpclient/ObjFTPClientServer.h"

void CicloFtp::Esegui()
{
    m_c.Log(QStringLiteral("ControlloFileFTP> Entra"), lgmInformazione);
    m_c.Log(QStringLiteral("ControlloFileFTP> Lo scambio con l'host non è ancora disponibile"), lgmAvviso);
    m_c.Log(QStringLiteral("ControlloFileFTP> Esce"), lgmInformazione);
}
