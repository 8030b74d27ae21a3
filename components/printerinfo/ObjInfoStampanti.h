#pragma once

#include "components/printerinfo/ColListaStampanti.h"
#include "components/printerstatus/ContestoLettura.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;
class ObjStampante;
class ObjStatusPrinter;
class ObjStatusStampante;

// Printer information: the installed printers, read all at once at creation, kept current by the status
// poller it starts. The printer window watches it (windows/ObjInfoStampantiFinestre.cpp).
class ObjInfoStampanti : public QObject {
    Q_OBJECT
public:
    explicit ObjInfoStampanti(ContestoLettura contesto = {});
    ~ObjInfoStampanti();
    ObjInfoStampanti(const ObjInfoStampanti&) = delete;
    ObjInfoStampanti& operator=(const ObjInfoStampanti&) = delete;

    // The component with the system's printers, resolver and probe.
    static std::unique_ptr<ObjInfoStampanti> Crea();

    // The printer the status poller reads at its next tick.
    QString NextDeviceNameToCheck() const;
    void setNextDeviceNameToCheck(const QString& NomeStampante);
    // The PDF printer of our own under that name (none when empty): the poller reads it, and the list gains
    // its record when no printer had that name.
    void setStampantePdf(const QString& nome);

    // With FinestraSplitter True loads the printer window once, filled from the list, and gives it (shown when
    // MostraFinestra asks for it at the loading); with False, nothing and nullptr.
    QWidget* VisualizzaFinestraStampanti(bool MostraFinestra, bool FinestraSplitter);
    // With FinestraSplitter True unloads the window.
    void NascondiFinestraStampanti(bool FinestraSplitter);
    const ColListaStampanti& ListaStampanti() const { return *m_listaStampanti; }
    QString Versione() const;
    QString VersioneSentrino() const;

    // "" when the printers could be read; otherwise why not, for the owner's log.
    QString MotivoNonDisponibile() const { return m_motivo; }

signals:
    // A printer of the list was read (or added): the one read last.
    void StampanteAggiornata(const ObjStampante& objectStampante);

private:
    friend class ProvaInfoStampanti;

    void objStatusPrinter_StampanteControllata(const ObjStatusStampante& ObjectStatusStampante);

    std::unique_ptr<ColListaStampanti> m_listaStampanti;
    std::unique_ptr<ObjStatusPrinter> m_objStatusPrinter;
    QPointer<QObject> m_finestra;
    QString m_motivo;
};
