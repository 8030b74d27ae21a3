/*
 * Keeps a document's e-mail data, among them the account password, ten lines of text and the
 * transmission times, and reaches the owning document for the PDF and the transmission report. A
 * password read in protected form is revealed only when first asked for, and its protected form is
 * kept for writing back. The document is found through its container, and the methods that need it
 * give false or an empty result without one.
 */
#include "engine/channels/CDatiEmail.h"

#include "common/ErrorReport.h"
#include "common/PasswordProtetta.h"
#include "common/VelmoraError.h"
#include "engine/channels/LavoroPdf.h"
#include "engine/channels/MotoreStampa.h"
#include "engine/document/NomeMotore.h"
#include "engine/document/ObjDocumento.h"

#include "components/log/ObjLogs.h"

#include <QFileInfo>
#include <QPointer>

// A password still in the form it was read in, with the key that opens it. rivelata tells that
// m_accountPassword already holds the plain text. The QPointer turns null if the log is destroyed
// before the password is first asked for.
struct CDatiEmail::PasswordLetta {
    QString protetta;
    PasswordProtetta chiave;
    QPointer<ObjLogs> log;
    bool rivelata = false;
};

// Constructor and destructor are defined here because PasswordLetta is complete only in this file,
// and the unique_ptr needs the full type to delete it.
CDatiEmail::CDatiEmail() = default;
CDatiEmail::~CDatiEmail() = default;

// Reveals the password on the first call and returns the kept text afterwards.
QString CDatiEmail::AccountPassword() const
{
    if (m_passwordLetta && !m_passwordLetta->rivelata) {
        try {
            m_accountPassword = m_passwordLetta->chiave.Rivela(m_passwordLetta->protetta);
            m_passwordLetta->rivelata = true;
        } catch (const VelmoraError&) {
            const ObjDocumento* documento = Container_ObjDocumento();
            if (m_passwordLetta->log)
                m_passwordLetta->log->EventoLog(
                    QStringLiteral("CaricaTestataFileDocumento> Password dell'account non leggibile. Documento '%1'")
                        .arg(documento ? documento->IdDocumento() : QString()),
                    lgmErrore);
            // Dropping the protected form after a failure makes later calls return an empty
            // password without trying, or logging, again.
            m_accountPassword.clear();
            m_passwordLetta.reset();
        }
    }
    return m_accountPassword;
}

void CDatiEmail::setAccountPassword(const QString& valore)
{
    m_accountPassword = valore;
    // The protected form belongs to the old password; left in place, it would overwrite the new
    // one at the next read or be written back instead of it.
    m_passwordLetta.reset();
}

// Nothing is revealed here, so an unreadable password shows up only at the first
// AccountPassword().
void CDatiEmail::setAccountPasswordProtetta(const QString& protetta, const PasswordProtetta& chiave, ObjLogs* log)
{
    m_accountPassword.clear();
    m_passwordLetta = std::make_unique<PasswordLetta>(PasswordLetta {protetta, chiave, log});
}

QString CDatiEmail::AccountPasswordProtetta(const PasswordProtetta& chiave) const
{
    // With the same key folder the stored form is returned as it was read, without revealing it;
    // for another folder the password is revealed and protected again.
    if (m_passwordLetta && m_passwordLetta->chiave.CartellaChiave() == chiave.CartellaChiave())
        return m_passwordLetta->protetta;
    return chiave.Proteggi(AccountPassword());
}

ObjDocumento* CDatiEmail::Container_ObjDocumento() const
{
    return CContainer::Proprietario<ObjDocumento>(m_container);
}

void CDatiEmail::setContainer_ObjDocumento(ObjDocumento* documento)
{
    m_container = documento ? documento->GetContainerSubObject() : nullptr;
}

// Accepts 0 to 9, so -1 and 10 raise error 9. The callers index the array straight afterwards and
// rely on GeneraErrore not returning.
void CDatiEmail::ControllaIndice(qint16 Index)
{
    if (Index < 0 || Index > 9)
        GeneraErrore(9, NomeMotore(), QStringLiteral("Indice non compreso nell'intervallo (0-9)"));
}

QString CDatiEmail::RigoTestoEmail(qint16 Index) const
{
    ControllaIndice(Index);
    return m_rigoTestoEmail[static_cast<size_t>(Index)];
}

void CDatiEmail::setRigoTestoEmail(qint16 Index, const QString& valore)
{
    ControllaIndice(Index);
    m_rigoTestoEmail[static_cast<size_t>(Index)] = valore;
}

// Whole seconds from start to end: 10:00:00 to 10:01:30 gives 90. An end earlier than the start
// gives a negative number.
qint32 CDatiEmail::DurataTrasmissione() const
{
    return static_cast<qint32>(m_oraInizioTrasmissione.secondsTo(m_oraFineTrasmissione));
}

bool CDatiEmail::CreaFilePdf(const QString& StampanteAcrobat_DeviceName)
{
    ObjDocumento* documento = Container_ObjDocumento();
    const std::shared_ptr<MotoreStampa> motore = documento ? MotoreStampaDi(*documento) : nullptr;
    if (!motore) {
        ErrorReport::Segnala(QStringLiteral("CDatiEmail"), QStringLiteral("CreaFilePdf"),
                             QStringLiteral("Documento non collegato al server"));
        return false;
    }
    // The shared pointer above keeps the print engine alive until the job is finished.
    return LavoroPdf(*motore, *documento).CreaFilePdf(StampanteAcrobat_DeviceName);
}

bool CDatiEmail::InviaDocumentoViaEMail(const QString& Indirizzo_EMail)
{
    Q_UNUSED(Indirizzo_EMail);
    return false;
}

QString CDatiEmail::FileRapportoTrasmissione() const
{
    const ObjDocumento* documento = Container_ObjDocumento();
    if (!documento)
        return QString();
    const QString file = documento->FileDiServizio(QStringLiteral("FileDocumenti/Rapporti Email"),
                                                   documento->IdDocumento() + QStringLiteral(".ert"));
    // The path is returned only when the report exists as a regular file, so an empty string means
    // there is no report to show.
    return !file.isEmpty() && QFileInfo(file).isFile() ? file : QString();
}
