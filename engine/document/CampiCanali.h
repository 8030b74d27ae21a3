#pragma once

class CDatiEmail;
class CDatiFaxModem;
class CDatiStampa;
class LettoreCoppie;

// A fax's recipient, the print settings and the e-mail's server and addresses stand in one order in a document's
// header and in a private file; a yes-no is a flag in the header and a number in a private file.
class CampiCanali {
public:
    using LetturaSiNo = bool (*)(LettoreCoppie& lettore);
    static bool SiNoFlag(LettoreCoppie& lettore);
    static bool SiNoNumero(LettoreCoppie& lettore);

    // From the international prefix of the fax number to the sender.
    static void LeggiDestinatarioFax(LettoreCoppie& lettore, CDatiFaxModem& fax);
    // From the printer's name to the blank lines of direct print, then the two-sided print where the file has it.
    static void LeggiStampa(LettoreCoppie& lettore, CDatiStampa& stampa, LetturaSiNo siNo, bool conFronteRetro);
    // From the mail server to the copy to the sender.
    static void LeggiIndirizziEmail(LettoreCoppie& lettore, CDatiEmail& email, LetturaSiNo siNo);
};
