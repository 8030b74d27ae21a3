#pragma once

class ObjFTPClientServer;

// One exchange cycle of the FTP client component, from the time windows to the log-out.
class CicloFtp {
public:
    explicit CicloFtp(ObjFTPClientServer& componente) : m_c(componente) {}
    void Esegui();

private:
    ObjFTPClientServer& m_c;
};
