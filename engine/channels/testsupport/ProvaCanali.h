/*
 * Static shortcuts that set up or read one document at a time through its own setters and getters,
 * with no state kept here. The document must already have the data of the channel used, because
 * the pointers are followed directly.
 */
#pragma once

// Test access to the channel data and the document fields the cycle reads, for the tests of the cycle, the
// printing and the maintenance.

#include "engine/channels/CDatiEmail.h"
#include "engine/channels/CDatiFaxModem.h"
#include "engine/channels/CDatiStampa.h"
#include "engine/document/ObjDocumento.h"

class ProvaCanali {
public:
    static void Stampante(ObjDocumento& d, const QString& nome) { d.DatiStampa()->setNomeStampante(nome); }
    static void Copie(ObjDocumento& d, qint16 copie) { d.DatiStampa()->setNumeroCopie(copie); }
    static void DataDocumento(ObjDocumento& d, const VbDate& data) { d.setDataDocumento(data); }
    // Sets both ends of the window as text, handed on as given.
    static void Finestra(ObjDocumento& d, const QString& inizio, const QString& fine)
    {
        d.DatiFaxModem()->setOraRichiestaInizioInvio(inizio);
        d.DatiFaxModem()->setOraRichiestaFineInvio(fine);
    }
    static void ProssimoTentativo(ObjDocumento& d, const VbDate& quando)
    {
        d.DatiFaxModem()->setProssimoTentativoInvio(quando);
    }
    static void OraElaborato(ObjDocumento& d, const VbDate& quando) { d.setOraDocumentoElaborato(quando); }
    static void OraInConferma(ObjDocumento& d, const VbDate& quando) { d.setOraDocumentoInConferma(quando); }
    // Marche writes all four marks, so a field left out of the braces clears its mark: {true,
    // true} leaves periodico and stampa false.
    struct MarcheFax {
        bool stampareCedolino, cedolino, periodico, stampa;
    };
    static void Marche(ObjDocumento& d, MarcheFax m)
    {
        CDatiFaxModem& fax = *d.DatiFaxModem();
        fax.setStampareCedolino(m.stampareCedolino);
        fax.setMarcatoPerCedolino(m.cedolino);
        fax.setMarcatoPerCedolinoPeriodico(m.periodico);
        fax.setMarcatoPerStampa(m.stampa);
    }
    static void CedolinoEmail(ObjDocumento& d, bool marcato) { d.DatiEmail()->setMarcatoPerCedolino(marcato); }
    static bool MarcatoCedolinoEmail(ObjDocumento& d) { return d.DatiEmail()->MarcatoPerCedolino(); }
    static QStringList RigheCedolinoEmail(ObjDocumento& d) { return d.DatiEmail()->RigheCedolino(); }
    // Names and addresses are two separate strings; nothing here checks that they match in number.
    static void Destinatari(ObjDocumento& d, const QString& nomi, const QString& indirizzi)
    {
        d.DatiEmail()->setSendTo(nomi);
        d.DatiEmail()->setSendToAddr(indirizzi);
    }
    // True only with both marks set, the pair StradaFax sets together for an outcome that counts;
    // one alone gives false.
    static bool CedoliniFax(ObjDocumento& d)
    {
        return d.DatiFaxModem()->MarcatoPerCedolino() && d.DatiFaxModem()->MarcatoPerCedolinoPeriodico();
    }
};
