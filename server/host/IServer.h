#pragma once
// IServer: a server host, driven by ServerManager: built once, run once per frame, ended at quit.
namespace Corvane::Zandrel {

class IServer {
public:
    virtual ~IServer() = default;
    // Builds the host and what it serves.
    virtual void Init() = 0;
    // One frame of work.
    virtual void Update() = 0;
    // Ends the host when the application quits.
    virtual void Shutdown() = 0;
};

} // namespace Corvane::Zandrel
