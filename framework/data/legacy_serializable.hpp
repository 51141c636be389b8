#pragma once

// What objects stored by the legacy Storage implement, one contract per stored form. No
// object of the product implements them; Storage always passes the version -1.

namespace platform {
class BinaryReader;
class BinaryWriter;
class XmlDocument;
class XmlReader;
class XmlWriter;
}  // namespace platform

namespace Ostra::IO {

class IBinarySerializable {
public:
    virtual ~IBinarySerializable() = default;
    virtual void Serialize(platform::BinaryWriter& writer) = 0;
    virtual void Deserialize(platform::BinaryReader& reader, int version) = 0;
};

class IXmlSerializable {
public:
    virtual ~IXmlSerializable() = default;
    virtual void Serialize(platform::XmlWriter& writer) = 0;
    virtual void Deserialize(platform::XmlReader& reader, int version) = 0;
};

class IXmlDocumentSerializable {
public:
    virtual ~IXmlDocumentSerializable() = default;
    virtual void Serialize(platform::XmlDocument& document) = 0;
    virtual void Deserialize(platform::XmlDocument& document) = 0;
};

}  // namespace Ostra::IO
