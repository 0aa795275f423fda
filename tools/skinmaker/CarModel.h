#pragma once
#include <deque>
#include <string>

#include <glm/glm.hpp>

#include "CarDesign.h"
#include "MeshBuilder.h"

// A car built from its design: one mesh per material, so the template needs one object per part.
class CarModel {
public:
    struct Part {
        std::string name;     // object and mesh name: "Body", "Glass", "Tyres"...
        std::string material; // material name; shared ones live in cars/Shared
        bool sharedMaterial = false;
        glm::vec3 color{1.0f};
        MeshBuilder mesh;
    };

    explicit CarModel(const CarDesign& design);
    const std::deque<Part>& parts() const { return m_parts; }
    float length() const { return m_length; }
    float width() const { return m_width; }

private:
    struct Shape; // the measurements of a body style
    Part& part(const std::string& name, const std::string& material, bool shared, glm::vec3 color);
    std::deque<Part> m_parts; // a deque: parts stay put while more are added
    float m_length = 0.0f;
    float m_width = 0.0f;
};
