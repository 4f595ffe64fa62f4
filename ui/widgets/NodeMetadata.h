#pragma once
// Interfaces of the components on a map node template: INodeMetadata gives the metadata text that
// the map's CanvasData keeps for the node (CanvasData::Node::metadata); ILineObject marks a node
// that connects two others instead of standing for something itself.
#include <string>

class INodeMetadata {
public:
    virtual ~INodeMetadata() = default;
    // The node's metadata as JSON text.
    virtual std::string GetJson() const = 0;
};

class ILineObject {
public:
    virtual ~ILineObject() = default;
    virtual bool IsLine() const = 0;
};
