#include "components/printerinfo/ObjInfoStampanti.h"

#include "common/Versione.h"
#include "components/printerinfo/frmInfoStampanti.h"
#include "components/printerstatus/LetturaStampante.h"
#include "components/printerstatus/ObjStatusPrinter.h"
#include "components/printerstatus/ObjStatusStampante.h"

ObjInfoStampanti::ObjInfoStampanti(ContestoLettura contesto) : m_listaStampanti(new ColListaStampanti())
{
    if (!m_listaStampanti->CaricaStampanti(contesto))
        m_motivo = QStringLiteral("Impossibile leggere le stampanti dal server di stampa: ")
                   + StampantiInstallate::Errore();
    m_objStatusPrinter = std::make_unique<ObjStatusPrinter>(std::move(contesto));
    QObject::connect(m_objStatusPrinter.get(), &ObjStatusPrinter::StampanteControllata, m_objStatusPrinter.get(),
                     [this](ObjStatusStampante* record) { objStatusPrinter_StampanteControllata(*record); },
                     Qt::DirectConnection);
    m_objStatusPrinter->StartCheck();
}

ObjInfoStampanti::~ObjInfoStampanti()
{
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
    if (nome.isEmpty() || m_listaStampanti->ItemStampante(nome))
        return;
    CampiStampante campi;
    campi.PrinterName = nome;
    m_listaStampanti->AggiungiStampante(LeggiStampante(nome, m_objStatusPrinter->Contesto(), Lettore::Rulmo, campi));
    if (FinestraCaricata())
        m_finestra->AggiornaListaStampanti(*m_listaStampanti->ItemStampante(nome));
}

QWidget* ObjInfoStampanti::VisualizzaFinestraStampanti(bool MostraFinestra, bool FinestraSplitter)
{
    if (!FinestraSplitter)
        return nullptr;
    if (!FinestraCaricata()) {
        auto* finestra = new frmInfoStampanti();
        for (const auto& stampante : *m_listaStampanti)
            finestra->AggiornaListaStampanti(*stampante);
        if (MostraFinestra)
            finestra->show();
        m_finestra = finestra;
    }
    return m_finestra;
}

void ObjInfoStampanti::NascondiFinestraStampanti(bool FinestraSplitter)
{
    if (FinestraSplitter)
        delete m_finestra.data();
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
    stampante->CopiaStatoStampante(ObjectStatusStampante);
    if (FinestraCaricata())
        m_finestra->AggiornaListaStampanti(*stampante);
}
