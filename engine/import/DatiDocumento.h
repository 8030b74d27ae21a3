/*
 * Carries the values of one document from the reading of its tags to the writing of its private
 * file. The importers fill the common fields and the catalogue first, then the block of their own
 * type fills its group; the groups stand side by side as plain members, so those of the other
 * types keep their defaults. ContenutoFile and ScriviRigheTipo later turn the record into
 * label/value lines.
 */
#pragma once

#include "common/VbDate.h"
#include "engine/document/EnumerazioniDocumento.h"

#include <QString>
#include <array>

// One parsed fax, print or e-mail document (udtDatiDocumento), filled while its tags are read.
struct udtDatiDocumento {
    // The catalogue tags in order; each gives an activation and a deactivation sequence.
    static constexpr int NumeroComandiCatalogo = 10;

    // Set by LeggiApertura from the importer's own description, not from the value of the format
    // tag.
    enmTipoDocumento TipoDocumento = vltdErrato;
    QString VersioneFileDocumento;
    QString IdDocumento;
    VbDate DataDocumento;
    QString DescrizioneDocumento;
    // Rounded and capped at 9 before it is stored, so it cannot overflow the byte.
    quint8 PrioritaDocumento = 0;
    QString SiglaClienteDocumento;
    QString CodiceDittaDocumento;
    QString CodiceSuddivisioneDocumento;
    QString UtenteDocumento;
    QString IndirizzoNotificaDocumento;
    QString CodiceIntestatarioDocumento;
    QString RagSocIntestatarioDocumento;
    enmLinguaDocumento LinguaDocumento = vlldItaliano;
    // The same index stands for the same catalogue tag in all three arrays.
    std::array<QString, NumeroComandiCatalogo> CatalogoLetto;   // the tag values as read
    std::array<QString, NumeroComandiCatalogo> AttivazioneCatalogo;
    std::array<QString, NumeroComandiCatalogo> DisattivazioneCatalogo;

    // Fax
    QString NumeroFax;
    QString NomeDestinatarioFax;
    QString SocietaDestinatarioFax;
    QString MittenteFax;
    QString OggettoFax;
    QString PrefissoInternazionaleFax;
    QString PrefissoLocaleFax;
    QString OraRichiestaInizioInvioFax;
    QString OraRichiestaFineInvioFax;
    qint16 InviaFrontespizioFax = 0;
    std::array<QString, 10> NotaFrontespizioFax;
    QString NomeStampanteCedolinoFax;
    qint16 StampareCedolinoFax = 0;
    QString EmailDestinatarioFax;

    // Print
    qint16 CatalogoEbcdic = 0;
    QString NomeStampante;
    qint16 NumeroCopie = 0;
    qint16 StampareBanner = 0;
    qint32 DimensioneStampa = 0;
    qint32 OrientamentoStampa = 0;
    qint32 BinStampante = 0;
    qint16 StampaDiretta = 0;
    qint16 StampaDirettaFinePagina = 0;
    qint16 StampaDirettaFoglioBianco = 0;
    quint8 StampaDirettaRigheBianche = 0;
    qint32 StampaFronteRetro = 0;

    // E-mail
    QString EmailServer;
    QString EmailFrom;
    QString EmailFromAddr;
    QString EmailReplyToAddr;
    QString EmailSendTo;
    QString EmailSendToAddr;
    QString EmailSendToCC;
    QString EmailSendToCCAddr;
    QString EmailSendToBCC;
    QString EmailSendToBCCAddr;
    QString EmailSubject;
    // The yes/no tag as a number, with -1 as its default.
    qint16 EmailSendToSender = 0;
    QString EmailNomeAccountSMTP;
    QString EmailPasswordAccountSMTP;
    // The index is the number in the tag, 0 to 9.
    std::array<QString, 10> RigoTestoEmail;
};
