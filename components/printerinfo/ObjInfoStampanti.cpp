/*
 * Joins the printer list to the status poller. The constructor fills the list, connects the
 * poller's signal and starts it; each reading is then copied into the matching entry and announced
 * with StampanteAggiornata.
 */
#include "components/printerinfo/ObjInfoStampanti.h"

#include "common/Versione.h"
#include "components/printerstatus/LetturaStampante.h"
#include "components/printerstatus/ObjStatusPrinter.h"
#include "components/printerstatus/ObjStatusStampante.h"

// The list's constructor is private and open to this class as a friend, so make_unique could not
// call it.
ObjInfoStampanti::ObjInfoStampanti(ContestoLettura contesto) : m_listaStampanti(new ColListaStampanti())
{
    // A failure only records the reason; the poller is still created and started.
    if (!m_listaStampanti->CaricaStampanti(contesto))
        m_motivo = QStringLiteral("Impossibile leggere le stampanti dal server di stampa: ")
                   + StampantiInstallate::Errore();
    // The context is moved only now, because the loading above still needed it.
    m_objStatusPrinter = std::make_unique<ObjStatusPrinter>(std::move(contesto));
    // Connected before StartCheck so that no reading is missed. The direct connection runs the
    // handler during the emit.
    QObject::connect(m_objStatusPrinter.get(), &ObjStatusPrinter::StampanteControllata, m_objStatusPrinter.get(),
                     [this](ObjStatusStampante* record) { objStatusPrinter_StampanteControllata(*record); },
                     Qt::DirectConnection);
    m_objStatusPrinter->StartCheck();
}

ObjInfoStampanti::~ObjInfoStampanti()
{
    // The poller goes first because its handler uses the list, then the window, and the list last.
    m_objStatusPrinter->StopCheck();
    m_objStatusPrinter.reset();
    delete m_finestra.data();
    m_listaStampanti.reset();
}

std::unique_ptr<ObjInfoStampanti> ObjInfoStampanti::Crea()
{
    return std::make_unique<ObjInfoStampanti>();
}

QString ObjInfoStampanti::NextDeviceNameToCheck() const
{
    return m_objStatusPrinter->NextDeviceNameToCheck();
}

void ObjInfoStampanti::setNextDeviceNameToCheck(const QString& NomeStampante)
{
    m_objStatusPrinter->setNextDeviceNameToCheck(NomeStampante);
}

void ObjInfoStampanti::setStampantePdf(const QString& nome)
{
    m_objStatusPrinter->setNomeStampantePdf(nome);
    // The poller gets the name in any case; the list grows only for a new, non-empty one.
    if (nome.isEmpty() || m_listaStampanti->ItemStampante(nome))
        return;
    CampiStampante campi;
    campi.PrinterName = nome;
    m_listaStampanti->AggiungiStampante(LeggiStampante(nome, m_objStatusPrinter->Contesto(), Lettore::Rulmo, campi));
    emit StampanteAggiornata(*m_listaStampanti->ItemStampante(nome));
}

QString ObjInfoStampanti::Versione() const
{
    return ::Versione::Testo();
}

QString ObjInfoStampanti::VersioneSentrino() const
{
    return m_objStatusPrinter->Versione();
}

void ObjInfoStampanti::objStatusPrinter_StampanteControllata(const ObjStatusStampante& ObjectStatusStampante)
{
    // printers installed after the list was made, and readings that found nothing, are left out
    ObjStampante* stampante = m_listaStampanti->ItemStampante(ObjectStatusStampante.PrinterName());
    if (!stampante)
        return;
    // Copied before the signal, so receivers see the new state.
    stampante->CopiaStatoStampante(ObjectStatusStampante);
    emit StampanteAggiornata(*stampante);
}
