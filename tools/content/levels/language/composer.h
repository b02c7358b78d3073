#pragma once

#include <map>

#include "levels/language/evaluator.h"
#include "levels/language/source.h"
#include "levels/scene/illustrations.h"

namespace Content {

/// Runs a level's source, in the language that docs/levels.md describes, and collects what it draws and places.
class Composer {
public:
    /// Throws std::runtime_error, naming file and line. The scene's items have no outlines yet.
    static Scene Compose(const Source& vocabulary, const Source& level, Illustrations& illustrations);

private:
    /// The space that coordinates are given in.
    struct Frame {
        Point origin;
        double scale = 1;
        double tilt = 0;
        bool mirrored = false;
        /// Things are drawn from their feet upwards.
        bool upwards = false;

        Point Place(Point point) const;
        Polygon Place(Polygon points) const;
        Frame Inner(Point at, double innerScale, double innerTilt, bool mirror) const;
    };

    struct Zone {
        std::string name;
        Polygon border;
    };

    /// Of all the ledges near a resting item, the one nearest to where it was written gets it.
    struct Footing {
        double written = 0;
        double distance = 0;
    };

    using Command = void (Composer::*)(const Statement&);

    explicit Composer(Illustrations& illustrations) : _illustrations(illustrations) {}

    // composer.cpp: control.
    static Command FindCommand(const std::string& name);
    void RunTopLevel(const Statement& statement);
    void Run(const Source& statements);
    void Run(const Statement& statement);
    void Invoke(const Statement& definition, Variables variables, Frame frame);
    Variables Bind(const Statement& definition, const Statement& call, std::size_t firstArgument);
    const std::string& Argument(const Statement& statement, std::size_t index) const;
    double Number(const Statement& statement, std::size_t index);
    Point PointAt(const Statement& statement, std::size_t index);
    double Option(const Statement& statement, const std::string& name, double otherwise);
    void Define(const Statement& statement);
    void Let(const Statement& statement);
    void For(const Statement& statement);
    void If(const Statement& statement);
    void At(const Statement& statement);
    void Describe(const Statement& statement);
    void Sizes(const Statement& statement);

    // composer_shapes.cpp
    void Rectangle(const Statement& statement);
    void Oval(const Statement& statement);
    void Figure(const Statement& statement);
    void Line(const Statement& statement);
    Polygon Points(const Statement& statement, std::size_t first);
    void Paint(const Statement& statement, Polygon points, Colour colour);
    void Texture(const std::string& name, const Polygon& border, Colour colour);
    void Add(Mark mark);

    // composer_props.cpp
    void Items(const Statement& statement);
    void Put(const Statement& statement);
    void Row(const Statement& statement);
    void Ledge(const Statement& statement);
    void Face(const Statement& statement);
    void Fill(const Statement& statement);
    Prop Build(const std::string& name, Point foot, const Statement& call, std::size_t firstArgument);
    void AddStamp(const std::string& name, const Frame& frame, double extent, const Statement& call);
    void Commit(Prop prop, bool onGround);
    double NaturalSize(const std::string& name) const;
    std::string ZoneAt(Point point) const;
    bool HasRoomFor(const Prop& prop, double crowding) const;

    Illustrations& _illustrations;
    Evaluator _evaluator;
    Frame _frame;
    Scene _scene;
    std::map<std::string, const Statement*> _definitions;
    std::map<std::string, double> _naturalSizes;
    std::vector<Zone> _zones;
    /// One for each item.
    std::vector<Footing> _footings;
    /// The prop that is being drawn; null while marks go on the ground.
    Prop* _prop = nullptr;
    bool _isTexturing = false;
    /// A prop that may yet be thrown away must not move items.
    bool _isTentative = false;
};

}  // namespace Content
