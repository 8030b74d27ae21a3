#pragma once

#include "common/LogTipiEventi.h"
#include "engine/queues/ColCodaDocumenti.h"

#include <QString>
#include <QtGlobal>

class ObjFaxModem;

// The batch of faxes in transmission: the faxes that leave together for one number, in the order they were
// added; the first (the lead) names the batch's internet-fax request file "<id>.ifr" in PercorsoFileIfr. A fax
// in the batch keeps its state and stays in its state queue.
class ColFaxInTrasm final : public ColCodaDocumenti {
public:
    // Pages of the transmission, and the page being sent, as the fax modem reads them now.
    qint32 CountPagine() const;
    qint32 PaginaInTrasmissione() const;
    // Writes the request file when it is not there yet (a file at its name is always whole) and returns its file
    // name; "" for an empty batch or a failed write.
    QString CreaFileIfr();
    QString PercorsoFileIfr() const;
    // Deletes the batch's request file; refused while the engine is busy.
    void CancellaFileIfr();

private:
    friend class StradaFax;
    friend class ColListaFax;
    friend class CDatiFaxModem;
    friend class TurnoFaxVelmora;
    friend class SorveglianzaLineaFax;
    friend class ProvaFaxInTrasm;   // test access (engine/queues/testsupport)

    // Adds the fax, marks it for the fax summary and saves it; the engine's busy flag is left as it was found.
    bool AddDocumento(const std::shared_ptr<ObjDocumento>& OggettoDocumento) override;
    // Removal deletes the request file named after the lead fax first.
    void RemoveDocumento(const ChiaveDocumento& KeyDocumento);
    void RemoveAllDocument();
    // A page of the transmission (0: the one being sent) within its own document, and that document
    // (nullptr past the batch's last page).
    qint16 PaginaRelativaCorrente(qint16 intNumeroPaginaCorrente) const;
    ObjDocumento* DocumentoRelativoCorrente(qint16 intNumeroPaginaCorrente) const;
    void ScriviTuttiLog(const QString& strLogBuffer, LogTipiEventi tipo) const;

    ObjFaxModem* FaxModem() const;
    // The lines of the request file for the batch as it stands.
    QByteArray ContenutoFileIfr() const;
    // The walk shared by PaginaRelativaCorrente and DocumentoRelativoCorrente.
    ObjDocumento* CercaPagina(qint16 intNumeroPaginaCorrente, qint16& pagina) const;
    void CancellaFileIfrInterno();
};
