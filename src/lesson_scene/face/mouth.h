#pragma once

// How the loudness of what the learner hears shapes a mouth.
namespace rilobix {

class SkinnedMeshRenderer;

// The mean of the listener's spectrum; 0 in silence.
float heard_loudness();

// Opens the mouth by that loudness. In silence it rests slightly open and trembles.
void shape_mouth(SkinnedMeshRenderer& face, float loudness);

// The older rule for two mascots: the speaker's mouth opens and puckers, and the other smiles.
void shape_mouths_of_pair(SkinnedMeshRenderer& speaker, SkinnedMeshRenderer& other, float loudness);

}  // namespace rilobix
