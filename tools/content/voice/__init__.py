"""What the voices step is made of: reading scripts, speaking them, and timing the result."""
