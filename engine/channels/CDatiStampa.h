#pragma once

#include "engine/document/CContainer.h"
#include "engine/document/EnumerazioniStampa.h"

#include <QString>
#include <memory>

class ObjDocumento;

// The print data of one document, and its printing.
class CDatiStampa {
public:
    CDatiStampa() = default;

    QString NomeStampante() const { return m_nomeStampante; }
    qint16 NumeroCopie() const { return m_numeroCopie; }
    bool StampareBanner() const { return m_stampareBanner; }
    void setStampareBanner(bool valore) { m_stampareBanner = valore; }
    bool StampaDiretta() const { return m_stampaDiretta; }
    void setStampaDiretta(bool valore) { m_stampaDiretta = valore; }
    bool StampaDirettaFinePagina() const { return m_stampaDirettaFinePagina; }
    void setStampaDirettaFinePagina(bool valore) { m_stampaDirettaFinePagina = valore; }
    bool StampaDirettaFoglioBianco() const { return m_stampaDirettaFoglioBianco; }
    void setStampaDirettaFoglioBianco(bool valore) { m_stampaDirettaFoglioBianco = valore; }
    quint8 StampaDirettaRigheBianche() const { return m_stampaDirettaRigheBianche; }
    void setStampaDirettaRigheBianche(quint8 valore) { m_stampaDirettaRigheBianche = valore; }
    enmDimensioneStampa DimensionePagina() const { return m_dimensionePagina; }
    enmOrientamentoStampa Orientamento() const { return m_orientamento; }
    enmBinStampante BinStampante() const { return m_binStampante; }
    enmStampaFronteRetro FronteRetro() const { return m_fronteRetro; }
    ObjDocumento* Container_ObjDocumento() const;
    // The whole delivery on the named printer (empty: NomeStampante); True when printed and no shutdown is
    // pending. The document ends done, rejected, or queued again when its printer is busy or needs the user.
    bool StampaDocumento(const QString& Stampante_DeviceName = QString());

private:
    friend class ObjDocumento;
    friend class CampiCanali;
    friend class ProvaCanali;   // tests
    friend class LavoroStampa;

    // The raw body straight to the printer, one raw job per copy; False after a printer error or a cancel.
    bool StampaDocumentoDiretto(const QString& Stampante_DeviceName);

    void setNomeStampante(const QString& valore) { m_nomeStampante = valore; }
    void setNumeroCopie(qint16 valore) { m_numeroCopie = valore; }
    void setDimensionePagina(enmDimensioneStampa valore) { m_dimensionePagina = valore; }
    void setOrientamento(enmOrientamentoStampa valore) { m_orientamento = valore; }
    void setBinStampante(enmBinStampante valore) { m_binStampante = valore; }
    void setFronteRetro(enmStampaFronteRetro valore) { m_fronteRetro = valore; }
    void setContainer_ObjDocumento(ObjDocumento* documento);

    QString m_nomeStampante;
    qint16 m_numeroCopie = 0;
    bool m_stampareBanner = false;
    bool m_stampaDiretta = false;
    bool m_stampaDirettaFinePagina = false;
    bool m_stampaDirettaFoglioBianco = false;
    quint8 m_stampaDirettaRigheBianche = 0;
    enmDimensioneStampa m_dimensionePagina = vldsAutomatico;
    enmOrientamentoStampa m_orientamento = vlosAutomatico;
    enmBinStampante m_binStampante = static_cast<enmBinStampante>(0);
    enmStampaFronteRetro m_fronteRetro = vlsfrSingolo;
    std::shared_ptr<CContainer> m_container;
};
