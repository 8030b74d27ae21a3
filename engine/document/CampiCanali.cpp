/*
 * Moves runs of fields from a reader into a document's fax, print or e-mail data. Each read takes
 * the reader's next value, so the order of the statements is the order of the file: adding,
 * dropping or swapping one gives wrong values to the fields after it. The caller passes the yes-no
 * reading that fits its source and goes on reading where these methods stop.
 */
#include "engine/document/CampiCanali.h"

#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/LettoreCoppie.h"

#include <limits>

bool CampiCanali::SiNoFlag(LettoreCoppie& lettore)
{
    return lettore.Flag();
}

bool CampiCanali::SiNoNumero(LettoreCoppie& lettore)
{
    // Any number but zero is a yes, so 1 and -1 read alike.
    return lettore.Intero(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()) != 0;
}

void CampiCanali::LeggiDestinatarioFax(LettoreCoppie& l, CDatiFaxModem& fax)
{
    CNumeroFax& numero = *fax.NumeroFax();
    numero.setPrefissoInternazionale(l.Testo());
    numero.setPrefissoLocale(l.Testo());
    numero.setNumero(l.Testo());
    fax.setNomeDestinatario(l.Testo());
    fax.setSocietaDestinatario(l.Testo());
    fax.setOggetto(l.Testo());
    fax.setMittente(l.Testo());
}

void CampiCanali::LeggiStampa(LettoreCoppie& l, CDatiStampa& stampa, LetturaSiNo siNo, bool conFronteRetro)
{
    stampa.setNomeStampante(l.Testo());
    // The bounds match the type of the cast; a change to one needs the same change to the other.
    stampa.setNumeroCopie(static_cast<qint16>(l.Intero(std::numeric_limits<qint16>::min(),
                                                       std::numeric_limits<qint16>::max())));
    stampa.setStampareBanner(siNo(l));
    stampa.setDimensionePagina(l.Valore(vldsB5));
    stampa.setOrientamento(l.Valore(vlosOrizzontale));
    stampa.setBinStampante(l.Valore(vlvsCassettoCollegato));
    stampa.setStampaDiretta(siNo(l));
    stampa.setStampaDirettaFinePagina(siNo(l));
    stampa.setStampaDirettaFoglioBianco(siNo(l));
    stampa.setStampaDirettaRigheBianche(static_cast<quint8>(l.Intero(0, 255)));
    // Read only when the source has this field: otherwise the read would take the value that
    // belongs to the next one.
    if (conFronteRetro)
        stampa.setFronteRetro(l.Valore(vlsfrVerticale));
}

void CampiCanali::LeggiIndirizziEmail(LettoreCoppie& l, CDatiEmail& email, LetturaSiNo siNo)
{
    email.setMailServer(l.Testo());
    email.setFrom(l.Testo());
    email.setFromAddr(l.Testo());
    email.setReplyToAddr(l.Testo());
    email.setSendTo(l.Testo());
    email.setSendToAddr(l.Testo());
    email.setSendToCC(l.Testo());
    email.setSendToCCAddr(l.Testo());
    email.setSendToBCC(l.Testo());
    email.setSendToBCCAddr(l.Testo());
    email.setSubject(l.Testo());
    email.setSendToSender(siNo(l));
}
