/*
 * Loads a glTF model into the engine's own parts, meshes, materials and animation curves. `parse`
 * reads the file and whatever it names beside it, `read_parts` turns each node into a part with
 * the same index, and `read_channel` then adds the curves of the first animation, for which it
 * looks up blend-shape names in the finished parts. Broken indices and sizes throw, mostly from
 * `element` and `read_accessor`, and the error leaves `load` in place of a model.
 */
#include "engine/render/world/model.h"

#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <numeric>

#include "engine/base/text.h"
#include "engine/render/texture.h"
#include "engine/render/world/gltf_accessor.h"

namespace rilobix {
namespace {

using gltf::element;
using gltf::Numbers;
using gltf::read_accessor;
using Attributes = std::map<std::string, int>;

// How many ancestors a node may have. A loop passes any limit, which is how `read_parts` finds
// one.
constexpr int kMaxDepth = 200;

// Pictures stay encoded until a material wants them, and then go through the engine's own decoder.
bool keep_encoded(tinygltf::Image* image, int, std::string*, std::string*, int, int,
                  const unsigned char* bytes, int size, void*) {
  // One in a buffer view is read later, once the view has been checked.
  if (image->bufferView < 0) image->image.assign(bytes, bytes + size);
  return true;
}

// Whether a file that the model names is there. The parser's own way opens it, which waits forever on a FIFO.
bool is_beside(const std::string& path, void*) {
  // With an error code the call reports failure as false instead of throwing.
  std::error_code failure;
  return std::filesystem::exists(path, failure);
}

// Buffers and pictures in files of their own beside the model are course files too, each read within the same
// bound, so that neither a huge one nor a FIFO in its place can stall the load.
bool read_beside(std::vector<unsigned char>* out, std::string* error, const std::string& path, void*) {
  try {
    const std::string bytes = AssetFile{.path = path}.bytes();
    out->assign(bytes.begin(), bytes.end());
    return true;
  } catch (const Error& failure) {
    if (error) *error += failure.what();
    return false;
  }
}

tinygltf::Model parse(const AssetFile& source) {
  const std::filesystem::path& path = source.path;
  const std::string bytes = source.bytes();
  tinygltf::TinyGLTF parser;
  parser.SetImageLoader(keep_encoded, nullptr);
  parser.SetFsCallbacks({.FileExists = is_beside,
                         .ExpandFilePath = tinygltf::ExpandFilePath,
                         .ReadWholeFile = read_beside,
                         .WriteWholeFile = tinygltf::WriteWholeFile,
                         .user_data = nullptr});
  tinygltf::Model file;
  std::string error, warning;
  // Only the exact extension .glb means the binary form; everything else is read as JSON text. The
  // parent folder is where relative names in the file are looked up.
  const bool parsed = path.extension() == ".glb"
                          ? parser.LoadBinaryFromMemory(&file, &error, &warning,
                                                        reinterpret_cast<const unsigned char*>(bytes.data()),
                                                        bytes.size(), path.parent_path())
                          : parser.LoadASCIIFromString(&file, &error, &warning, bytes.data(), bytes.size(),
                                                       path.parent_path());
  if (!parsed) throw Error("not a glTF model: {}", text::replace(text::trim(error), "\n", " "));
  return file;
}

// Decodes a picture from the bytes that `keep_encoded` stored or, if it lies in a buffer view,
// from that stretch of the buffer once its bounds are checked.
std::shared_ptr<const Texture> read_picture(const tinygltf::Model& file, const tinygltf::Image& image) {
  std::span bytes(image.image);
  if (image.bufferView >= 0) {
    const tinygltf::BufferView& view = element(file.bufferViews, image.bufferView);
    bytes = element(file.buffers, view.buffer).data;
    if (view.byteOffset > bytes.size() || view.byteLength > bytes.size() - view.byteOffset) {
      throw Error("a picture runs past the end of its buffer");
    }
    bytes = bytes.subspan(view.byteOffset, view.byteLength);
  }
  return Texture::decode({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::vector<Material> read_materials(const tinygltf::Model& file) {
  // Keyed by image index, so that materials with the same image share one texture.
  std::map<int, std::shared_ptr<const Texture>> pictures;
  std::vector<Material> materials;
  for (const tinygltf::Material& source : file.materials) {
    Material& material = materials.emplace_back();
    const auto& surface = source.pbrMetallicRoughness;
    // glTF gives linear factors, but the vertex shader applies the tint after its own step to the
    // power 1 / 2.2, so they are converted here: 0.5 becomes about 0.73. A negative factor counts
    // as 0, as its power would be NaN. Alpha is not converted.
    const auto channel = [&](int i) {
      return float(std::pow(std::max(element(surface.baseColorFactor, i), 0.0), 1 / 2.2));
    };
    material.color = {channel(0), channel(1), channel(2), float(element(surface.baseColorFactor, 3))};
    if (surface.baseColorTexture.index >= 0) {
      const int image = element(file.textures, surface.baseColorTexture.index).source;
      if (!pictures[image]) pictures[image] = read_picture(file, element(file.images, image));
      material.main_texture = pictures[image];
    }
    // Anything but OPAQUE is blended, so the cut-out mode MASK is treated like BLEND.
    if (source.alphaMode != "OPAQUE") material.render_queue = Material::kTransparentQueue;
    material.lit = !source.extensions.contains("KHR_materials_unlit");
    material.two_sided = source.doubleSided;
  }
  return materials;
}

// Copies one attribute into the same member of each record. A missing attribute leaves the
// defaults, one with too few elements fails in `copy_to`, and surplus elements are ignored.
// Components that the file lacks keep their values, such as the alpha of a colour with three.
template <class Record, class Vector>
void read_attribute(const tinygltf::Model& file, const Attributes& attributes, const char* name,
                    std::vector<Record>& records, Vector Record::*member) {
  const auto found = attributes.find(name);
  if (found == attributes.end()) return;
  const Numbers numbers = read_accessor(file, found->second);
  for (std::size_t i = 0; i < records.size(); ++i) numbers.copy_to(i, records[i].*member);
}

std::vector<MeshVertex> read_vertices(const tinygltf::Model& file, const Attributes& attributes,
                                      std::size_t bone_count) {
  if (!attributes.contains("POSITION")) throw Error("a mesh has no positions");
  // The positions decide how many vertices there are; the other attributes must cover them.
  std::vector<MeshVertex> vertices(read_accessor(file, attributes.at("POSITION")).count());
  read_attribute(file, attributes, "POSITION", vertices, &MeshVertex::position);
  read_attribute(file, attributes, "NORMAL", vertices, &MeshVertex::normal);
  read_attribute(file, attributes, "TEXCOORD_0", vertices, &MeshVertex::uv);
  read_attribute(file, attributes, "COLOR_0", vertices, &MeshVertex::color);
  if (bone_count == 0) return vertices;

  if (!attributes.contains("JOINTS_0")) throw Error("a skinned mesh has no joints");
  read_attribute(file, attributes, "WEIGHTS_0", vertices, &MeshVertex::weights);
  // Joints are read apart from the rest to be checked and stored as bytes, in which the indices of
  // at most 128 bones fit. All four must exist, even those with a weight of 0.
  const Numbers joints = read_accessor(file, attributes.at("JOINTS_0"));
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vec4 bones;
    joints.copy_to(i, bones);
    for (int k = 0; k < 4; ++k) {
      if (bones[k] < 0 || bones[k] >= bone_count) throw Error("a vertex follows a bone that does not exist");
      vertices[i].joints[k] = std::uint8_t(bones[k]);
    }
  }
  return vertices;
}

std::vector<unsigned> read_indices(const tinygltf::Model& file, int accessor, std::size_t vertex_count) {
  std::vector<unsigned> indices;
  if (accessor < 0) {
    indices.resize(vertex_count);
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
  }
  for (const float index : read_accessor(file, accessor).values) {
    // The range is tested on the float, because converting one that does not fit an unsigned is
    // undefined.
    indices.push_back(index >= 0 && index < vertex_count ? unsigned(index)
                                                         : vertex_count);  // Triangles refuses it.
  }
  return indices;
}

std::vector<std::vector<Displacement>> read_blend_shapes(const tinygltf::Model& file,
                                                         const std::vector<Attributes>& targets,
                                                         std::size_t vertex_count) {
  std::vector<std::vector<Displacement>> shapes;
  for (const Attributes& target : targets) {
    std::vector<Displacement> shape(vertex_count);
    // Each entry notes its vertex now, as its place in the list is lost once the entries that move
    // nothing are erased below.
    for (unsigned i = 0; i < vertex_count; ++i) shape[i].vertex = i;
    read_attribute(file, target, "POSITION", shape, &Displacement::position);
    read_attribute(file, target, "NORMAL", shape, &Displacement::normal);
    std::erase_if(shape, [](const Displacement& d) { return d.position == Vec3() && d.normal == Vec3(); });
    shapes.emplace_back(shape.begin(), shape.end());
  }
  // Lists are matched to names and weights by index, so an empty one stays if another shape moves
  // something. When only the second of three shapes moves this part, the first and third lists are
  // empty.
  if (std::ranges::all_of(shapes, [](const auto& shape) { return shape.empty(); })) shapes.clear();
  return shapes;
}

std::vector<std::string> blend_shape_names(const tinygltf::Mesh& mesh) {
  const bool named = mesh.extras.Has("targetNames") && mesh.extras.Get("targetNames").IsArray();
  // The first primitive sets the number of shapes, and a mesh without any primitive fails here.
  // Unnamed shapes are called "0", "1" and so on.
  std::vector<std::string> names(element(mesh.primitives, 0).targets.size());
  for (std::size_t i = 0; i < names.size(); ++i) {
    names[i] = named ? mesh.extras.Get("targetNames").Get(i).Get<std::string>() : std::to_string(i);
  }
  return names;
}

std::vector<Mat4> read_bind_poses(const tinygltf::Model& file, const tinygltf::Skin& skin) {
  if (skin.joints.size() > Mesh::kMaxBones) throw Error("a mesh has more than {} bones", Mesh::kMaxBones);
  std::vector<Mat4> poses(skin.joints.size(), Mat4(1));
  // glTF lets the matrices be left out, which means the identity for each joint.
  if (skin.inverseBindMatrices < 0) return poses;
  const Numbers numbers = read_accessor(file, skin.inverseBindMatrices);
  if (numbers.values.size() < poses.size() * 16) throw Error("a skin has too few bind poses");
  // Sixteen numbers make one matrix, column by column in both glTF and GLM.
  for (std::size_t i = 0; i < poses.size(); ++i) poses[i] = glm::make_mat4(&numbers.values[i * 16]);
  return poses;
}

Mesh read_mesh(const tinygltf::Model& file, const tinygltf::Node& node,
               const std::vector<Material>& materials) {
  const tinygltf::Mesh& source = element(file.meshes, node.mesh);
  Mesh mesh{.name = source.name, .blend_shape_names = blend_shape_names(source)};
  // Comes before the parts, whose vertices are checked against the number of bones.
  if (node.skin >= 0) mesh.bind_poses = read_bind_poses(file, element(file.skins, node.skin));
  for (const tinygltf::Primitive& primitive : source.primitives) {
    if (primitive.mode != TINYGLTF_MODE_TRIANGLES)
      throw Error("the mesh \"{}\" is not made of triangles", mesh.name);
    // Fewer are fine, but a shape beyond the names would have no weight in `apply_blend_shapes`.
    if (primitive.targets.size() > mesh.blend_shape_names.size())
      throw Error("a mesh's parts differ in their blend shapes");
    std::vector<MeshVertex> vertices = read_vertices(file, primitive.attributes, mesh.bind_poses.size());
    const std::size_t count = vertices.size();
    Triangles triangles(std::move(vertices), read_indices(file, primitive.indices, count));
    auto shapes = read_blend_shapes(file, primitive.targets, count);
    const Material material = primitive.material < 0 ? Material() : element(materials, primitive.material);
    mesh.parts.push_back({std::move(triangles), material, std::move(shapes)});
  }
  return mesh;
}

void read_transform(const tinygltf::Node& node, Model::Part& part) {
  // A matrix is split into position, rotation and scale, and its skew and perspective are dropped.
  // Separate values, where present, replace what it gave.
  if (node.matrix.size() == 16) {
    Vec3 skew;
    Vec4 perspective;
    glm::decompose(Mat4(glm::make_mat4(node.matrix.data())), part.scale, part.rotation, part.position, skew,
                   perspective);
  }
  if (node.translation.size() == 3) part.position = glm::make_vec3(node.translation.data());
  if (node.scale.size() == 3) part.scale = glm::make_vec3(node.scale.data());
  // The file stores x, y, z, w, while the constructor takes w first.
  if (const auto& q = node.rotation; q.size() == 4)
    part.rotation = glm::normalize(Quat(q[3], q[0], q[1], q[2]));
}

std::vector<Model::Part> read_parts(const tinygltf::Model& file) {
  const std::vector<Material> materials = read_materials(file);
  std::map<std::pair<int, int>, std::shared_ptr<const Mesh>> meshes;
  // All parts exist from the start, so a node can mark children that come later in the file. Part
  // and node share an index, which lets children, bones and animation targets be used unchanged.
  std::vector<Model::Part> parts(file.nodes.size());
  for (int index = 0; const tinygltf::Node& node : file.nodes) {
    Model::Part& part = parts[index];
    part.name = node.name.empty() ? fmt::format("Node{}", index) : node.name;
    read_transform(node, part);
    for (const int child : node.children) {
      if (element(parts, child).parent != Model::kNoParent) throw Error("a node has two parents");
      parts[child].parent = index;
    }
    if (node.mesh >= 0) {
      // One mesh under two skins has two sets of bind poses, so the pair is the key. Nodes that
      // agree in both share the result.
      auto& mesh = meshes[{node.mesh, node.skin}];
      if (!mesh) mesh = std::make_shared<Mesh>(read_mesh(file, node, materials));
      part.mesh = mesh;
      if (node.skin >= 0) part.bones = element(file.skins, node.skin).joints;
      // Called only for its check: `import_model` uses these indices without one.
      for (const int bone : part.bones) element(parts, bone);
    }
    ++index;
  }
  for (const Model::Part& part : parts) {
    // Walks up from each part to its root. A loop never gets there and is stopped at ancestor 201,
    // as is a plain chain that deep.
    for (int depth = 0, above = part.parent; above != Model::kNoParent; above = parts[above].parent) {
      if (++depth > kMaxDepth) throw Error("the nodes form a loop");
    }
  }
  return parts;
}

// A channel of blend-shape weights gives a curve for each shape.
void read_channel(const tinygltf::Model& file, const tinygltf::AnimationChannel& channel,
                  const tinygltf::AnimationSampler& sampler, Model& model) {
  using Property = Model::Curve::Property;
  static const std::map<std::string, Property> kProperties{{"translation", Property::position},
                                                           {"rotation", Property::rotation},
                                                           {"scale", Property::scale},
                                                           {"weights", Property::blend_shape}};
  // Channels for other paths are skipped without an error.
  if (!kProperties.contains(channel.target_path)) return;
  Model::Curve curve{.part = channel.target_node,
                     .property = kProperties.at(channel.target_path),
                     .stepped = sampler.interpolation == "STEP",
                     .times = read_accessor(file, sampler.input).values};
  if (!std::ranges::is_sorted(curve.times)) throw Error("the keys of an animation are out of order");
  const auto& mesh = element(model.parts, curve.part).mesh;
  const bool weights = curve.property == Property::blend_shape;
  // Other properties run through the loop below once, with an empty name. Weights on a part
  // without a mesh have no shapes and add no curve.
  const std::vector<std::string> shapes = !weights ? std::vector{std::string()}
                                          : mesh   ? mesh->blend_shape_names
                                                   : std::vector<std::string>();

  // A spline's keys lie between their two tangents; it is played as straight lines through them.
  const bool spline = sampler.interpolation == "CUBICSPLINE";
  const Numbers output = read_accessor(file, sampler.output);
  curve.values.resize(curve.times.size());
  for (std::size_t shape = 0; shape < shapes.size(); ++shape) {
    curve.blend_shape = shapes[shape];
    for (std::size_t key = 0; key < curve.times.size(); ++key) {
      // Values are stored key after key, with all shapes side by side. Of two shapes, shape 1 at
      // key 3 is element 3 * 2 + 1 = 7. A spline holds three such groups for a key, with the
      // values in the middle one, which makes it (3 * 3 + 1) * 2 + 1 = 21.
      output.copy_to((spline ? 3 * key + 1 : key) * shapes.size() + shape, curve.values[key]);
      // A full weight is 1 in glTF and 100 in the renderer.
      if (weights) curve.values[key].x *= 100;
    }
    model.curves.push_back(curve);
  }
}

}  // namespace

std::shared_ptr<Model> Model::load(const AssetFile& source) {
  const tinygltf::Model file = parse(source);
  auto model = std::make_shared<Model>();
  // The parts must be complete before any channel is read, because channels are checked against
  // them.
  model->parts = read_parts(file);
  if (file.animations.empty()) return model;
  const tinygltf::Animation& animation = file.animations.front();
  for (const tinygltf::AnimationChannel& channel : animation.channels) {
    read_channel(file, channel, element(animation.samplers, channel.sampler), *model);
  }
  return model;
}

}  // namespace rilobix
