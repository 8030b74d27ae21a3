/*
 * Checks the job's settings, then runs one fax call at a time on a worker thread. m_inChiamata is
 * true from just before the thread starts until the call runs its primaDellaFine hook, and
 * m_annulla carries a cancel to the call. The thread stays joinable after that hook, so it is
 * joined before the next start and on destruction.
 */
#include "platform/fax/ControlloFax.h"

#include "platform/fax/CandidatiSeriali.h"
#include "platform/fax/ChiamataClasse1.h"
#include "platform/fax/ChiamataClasse2.h"
#include "platform/fax/CodiciFax.h"
#include "platform/fax/NumeroFax.h"

#include <QFile>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace CodiciFax;

namespace {

bool unaRiga(const QString& testo)
{
    return std::none_of(testo.cbegin(), testo.cend(), [](QChar c) { return c.unicode() < 0x20; });
}

} // namespace

ControlloFax::ControlloFax(EventiFax& eventi) : m_eventi(eventi) {}

ControlloFax::~ControlloFax()
{
    CancelFax();
    termina();
}

int ControlloFax::DeviceState() const
{
    if (m_inChiamata)
        return sdInChiamata;
    return sdPronto;
}

void ControlloFax::termina()
{
    if (m_thread.joinable())
        m_thread.join();
}

int ControlloFax::SendFax()
{
    if (m_inChiamata)
        return erDispositivoInUso;
    // A call that has ended still leaves a joinable thread, and assigning a new one over it would
    // terminate the program.
    termina();
    ParametriChiamata p;
    if (!NumeroFax::Componi(m_numero, p.numero))
        return erNumero;
    if (!unaRiga(m_init) || !unaRiga(m_reset))
        return erComandoRifiutato;
    p.dispositivo = CandidatiSeriali::Dispositivo(m_porta);
    if (p.dispositivo.isEmpty())
        return erPorta;
    // the call holds the file open: a later import may replace or delete it while the call runs
    const int fd = ::open(QFile::encodeName(m_file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return erFile;
    p.fileFax = QStringLiteral("/proc/self/fd/%1").arg(fd);
    // Anything but 2 or 3 counts as class 1, the initial 0 included.
    p.classe = m_classe == 2 || m_classe == 3 ? m_classe : 1;
    p.inizializzazione = m_init.toLatin1();
    p.reset = m_reset.toLatin1();
    p.risoluzione = m_risoluzione;
    // Cleared before m_inChiamata is raised: CancelFax writes the flag only while a call is
    // running, so a cancel of the new call is not wiped here.
    m_annulla = false;
    m_inChiamata = true;
    // The settings go in as a copy, so the setters can be used for the next job during the call.
    m_thread = std::thread([this, p, fd] {
        std::unique_ptr<ChiamataFax> chiamata;
        if (p.classe == 1)
            chiamata = std::make_unique<ChiamataClasse1>(p, m_eventi, m_annulla);
        else
            chiamata = std::make_unique<ChiamataClasse2>(p, m_eventi, m_annulla);
        chiamata->primaDellaFine = [this] { m_inChiamata = false; };
        chiamata->Esegui();
        ::close(fd);
    });
    return erNessuno;
}

void ControlloFax::CancelFax()
{
    if (m_inChiamata)
        m_annulla = true;
}

void ControlloFax::Attendi()
{
    termina();
}
