#include "engine/formats/ObjFormatoPagina.h"

#include "common/ErrorReport.h"
#include "engine/document/ComuniStampa.h"
#include "engine/formats/frmNeed.h"
#include "engine/server/ObjVelmora.h"
#include "engine/server/OccupatoGuard.h"
#include "platform/print/PrintControl.h"

ObjFormatoPagina::ObjFormatoPagina()
    : m_contatorePagina(std::make_shared<CContatorePagina>())
{
}

ObjVelmora* ObjFormatoPagina::Container_ObjVelmora() const
{
    return CContainer::Proprietario<ObjVelmora>(m_container);
}

void ObjFormatoPagina::setContainer_ObjVelmora(ObjVelmora* engine)
{
    m_container = engine ? engine->GetContainerSubObject() : nullptr;
}

void ObjFormatoPagina::StampaFormato(const QString& Stampante_DeviceName)
{
    ObjVelmora* engine = Container_ObjVelmora();
    if (!engine) {
        ErrorReport::Segnala(QStringLiteral("ObjFormatoPagina"), QStringLiteral("StampaFormato"),
                             QStringLiteral("Variabile oggetto non impostata"));
        return;
    }
    if (OccupatoGuard::Rifiuta(*engine, QStringLiteral("StampaFormato")))
        return;
    OccupatoGuard occupato(*engine, QStringLiteral("StampaFormato"));
    ControlloImmagine* lead = nullptr;
    try {
        if (Stampante_DeviceName.isEmpty()) {
            engine->EventoLog(QStringLiteral("StampaFormato> Stampante non impostata"), lgmErrore);
            return;
        }
        engine->EventoLog(QStringLiteral("StampaFormato> Determino la stampante..."), lgmInformazione);
        PrintControl* stampante = Comuni::DeterminaStampante(Stampante_DeviceName);
        if (!stampante) {
            engine->EventoLog(QStringLiteral("StampaFormato> Stampante non installata nel sistema '")
                                  + Stampante_DeviceName + QLatin1Char('\''),
                              lgmErrore);
            return;
        }
        engine->EventoLog(QStringLiteral("StampaFormato> Stampante determinata '") + Stampante_DeviceName
                              + QLatin1Char('\''),
                          lgmInformazione);
        lead = &frmNeed::Istanza().LeadMain();

        stampante->setJobName(m_descrizione);
        stampante->setCopies(1);
        stampante->setErrorCode(0);
        Comuni::ImpostaFronteRetro(*stampante, vlsfrSingolo);
        bool riuscita = false;
        if (stampante->ErrorCode() <= 0) {
            stampante->setOrientation(m_orientamentoImmagine == vlopOrizzontale ? 2 : 1);
            stampante->StartDoc();
            if (stampante->ErrorCode() <= 0) {
                Comuni::StampaImmagine(m_fileImmagine, *lead, *stampante, 0, 0, 0, 0, false, 0, engine->objLog());
                lead->Libera();
                if (stampante->ErrorCode() <= 0)
                    stampante->EndDoc();
                riuscita = stampante->ErrorCode() <= 0;
            }
        }
        if (!riuscita) {
            const long codice = stampante->ErrorCode();
            engine->EventoLog(QStringLiteral("StampaFormato> Errore Stampante: '") + QString::number(codice)
                                  + QLatin1Char('\''),
                              lgmErrore);
            stampante->AbortDoc();
        }
    } catch (const std::exception& errore) {
        ErrorReport::Segnala(QStringLiteral("ObjFormatoPagina"), QStringLiteral("StampaFormato"), errore);
    }
    if (lead)
        lead->Libera();
}
