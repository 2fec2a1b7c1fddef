// Placeholder until the frame loop exists.
